// BenchActions: the actions' settings and one drawing into a file.
#include "BenchActions.h"

#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

namespace BenchActions {

const char* extension(Format f) {
  switch (f) {
    case PS: return "ps";
    case CGM: return "cgm";
    case HPGL: return "hpgl";
    case PDF: return "pdf";
    case SVG: return "svg";
  }
  return "";
}

std::unique_ptr<SoVectorizeAction> make(Format format, const VectorPipelineOptions& options,
                                        bool indexed) {
  std::unique_ptr<SoVectorizeAction> action;
  if (format == PS) {
    auto ps = std::make_unique<SoVectorizePSAction>();
    ps->getOutput()->coloredOutput = 1;
    action = std::move(ps);
  } else if (format == CGM) {
    auto cgm = std::make_unique<SoVectorizeCGMAction>();
    cgm->getOutput()->cgmVersion = 3;
    cgm->getOutput()->indexedColor = indexed ? 1 : 0;
    action = std::move(cgm);
  } else if (format == PDF) {
    auto pdf = std::make_unique<SoVectorizePDFAction>();
    pdf->getOutput()->coloredOutput = 1;
    pdf->getOutput()->compressedOutput = 1;
    action = std::move(pdf);
  } else if (format == SVG) {
    auto svg = std::make_unique<SoVectorizeSVGAction>();
    svg->getOutput()->coloredOutput = 1;
    svg->getOutput()->compressedOutput = 0;
    action = std::move(svg);
  } else {
    action = std::make_unique<SoVectorizeHPGLAction>();
  }
  // An 8 inch square at 1 inch: Ghostscript's crop box is then exactly it.
  action->setDrawingDimensions(8, 8, SoVectorizeAction::UNIT_INCH);
  action->setStartPosition(1, 1, SoVectorizeAction::UNIT_INCH);
  action->setNominalWidth(0.2f);
  // Faces turned away from the light are pure black, which the default
  // translation would print white: keep the colours as the reference has them.
  action->setColorTranslationMethod(SoVectorizeAction::AS_IS);
  action->setPipelineOptions(options);
  return action;
}

std::string write(SoVectorizeAction& action, const VectorScene& scene, const std::string& path) {
  SoVectorOutput* output = action.getVectorOutput();
  if (!output->openOutputFile(path.c_str())) return output->getErrorMessage();
  action.drawScene(scene);
  output->closeOutputFile();
  return output->hadError() ? output->getErrorMessage() : "";
}

}  // namespace BenchActions

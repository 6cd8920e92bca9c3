// SoVectorizeHPGLAction: the HPGL action, its output and its writer.
#include "vectorize/SoVectorizeHPGLAction.h"

#include "vectorize/HPGLWriter.h"

SoVectorizeHPGLAction::SoVectorizeHPGLAction() : output(std::make_unique<SoHPGLVectorOutput>()) {}

SoVectorizeHPGLAction::~SoVectorizeHPGLAction() = default;

SoHPGLVectorOutput* SoVectorizeHPGLAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizeHPGLAction::getVectorOutput() const { return output.get(); }

SoVectorizeAction::WriterTraits SoVectorizeHPGLAction::getWriterTraits() const {
  // A writer only remembers the output; made and dropped, it writes nothing.
  HPGLWriter writer(*output);
  return traitsOf(writer, false);
}

VectorPlotStyle SoVectorizeHPGLAction::getPlotStyle() const {
  VectorPlotStyle style = SoVectorizeAction::getPlotStyle();
  style.foldAngle = output->foldAngle;
  style.plotPaths = output->plotPaths != 0;
  return style;
}

std::unique_ptr<VectorWriter> SoVectorizeHPGLAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<HPGLWriter>(*output, output->polylineEncoding != 0);
}

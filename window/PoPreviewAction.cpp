// PoPreviewAction: settings copied from an action, the scene gathered by a traversal, the page drawn by the pipeline.
#include "window/PoPreviewAction.h"

#include "monitor/PoPrintMonitor.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "window/PoQtPreviewWriter.h"

// Nothing is written to it: it only keeps the reason a page was refused.
class PoPreviewAction::Output : public SoVectorOutput {};

PoPreviewAction::PoPreviewAction() : output(std::make_unique<Output>()) {}

PoPreviewAction::~PoPreviewAction() = default;

SoVectorOutput* PoPreviewAction::getVectorOutput() const { return output.get(); }

void PoPreviewAction::takeSettings(const SoVectorizeAction& action) {
  setDrawingDimensions(action.getDrawingDimensions());
  setStartPosition(action.getStartPosition());
  setOrientation(action.getOrientation());
  float width = 0;
  SbColor color;
  action.getBorder(&width, &color);
  setBorder(width, color);
  int on = action.getBackgroundColor(&color);
  setBackgroundColor(on, color);
  setNominalWidth(action.getNominalWidth());
  setMiterLimit(action.getMiterLimit());
  setColorTranslationMethod(action.getColorTranslationMethod());
  setLineEndStyle(action.getLineEndStyle());
  setLineJoinsStyle(action.getLineJoinsStyle());
  std::vector<SbColor> colors(action.getPenNum());
  std::vector<float> widths(action.getPenNum());
  action.getPenDescription(colors.data(), widths.data());
  setPenDescription(action.getPenNum(), colors.data(), widths.data());
  setColorPriority(action.getColorPriority());
  traits = action.getWriterTraits();
  // The painter strokes solid lines only: the pipeline hands it each dash.
  traits.capabilities &= ~VectorCapabilities::DASHED_STROKE;
  plotStyle = action.getPlotStyle();
}

std::shared_ptr<const VectorScene> PoPreviewAction::gather(const PoPrintMonitor& monitor) {
  PoPreviewAction action;
  action.gathered = std::make_shared<VectorScene>();
  if (!monitor.applyTo(&action)) return nullptr;
  return std::move(action.gathered);
}

void PoPreviewAction::endTraversal() {
  if (gathered) {
    *gathered = std::move(getGatheredScene());
    getGatheredScene().clear();
    return;
  }
  SoVectorizeAction::endTraversal();
}

QImage PoPreviewAction::draw(const VectorScene& scene, std::string* error) {
  // A fresh output each time: its error is sticky.
  output = std::make_unique<Output>();
  picture = QImage();
  drawScene(scene);
  if (error) *error = output->getErrorMessage();
  return std::move(picture);
}

std::unique_ptr<VectorWriter> PoPreviewAction::createWriter() {
  return std::make_unique<PoQtPreviewWriter>(picture, traits, pixelsPerMillimetre);
}

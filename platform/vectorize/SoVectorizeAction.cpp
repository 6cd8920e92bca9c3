// SoVectorizeAction: the page settings in their units, and apply's run from traversal to writer.
#include "vectorize/SoVectorizeAction.h"

#include "vectorize/VectorPipeline.h"
#include "vectorize/VectorWriter.h"

namespace {

double millimetresPer(SoVectorizeAction::DimensionUnit unit) {
  switch (unit) {
    case SoVectorizeAction::UNIT_INCH: return 25.4;
    case SoVectorizeAction::UNIT_METER: return 1000.0;
    default: return 1.0;  // millimetres, and any value outside the enumeration
  }
}

float toMillimetres(float value, SoVectorizeAction::DimensionUnit unit) {
  return static_cast<float>(value * millimetresPer(unit));
}

float fromMillimetres(float value, SoVectorizeAction::DimensionUnit unit) {
  return static_cast<float>(value / millimetresPer(unit));
}

}  // namespace

SoVectorizeAction::SoVectorizeAction() = default;

SoVectorizeAction::~SoVectorizeAction() = default;

void SoVectorizeAction::setDrawingDimensions(const SbVec2f& size, DimensionUnit unit) {
  drawingSize.setValue(toMillimetres(size[0], unit), toMillimetres(size[1], unit));
}

void SoVectorizeAction::setDrawingDimensions(float width, float height, DimensionUnit unit) {
  setDrawingDimensions(SbVec2f(width, height), unit);
}

SbVec2f SoVectorizeAction::getDrawingDimensions(DimensionUnit unit) const {
  return SbVec2f(fromMillimetres(drawingSize[0], unit), fromMillimetres(drawingSize[1], unit));
}

void SoVectorizeAction::setStartPosition(const SbVec2f& position, DimensionUnit unit) {
  startPosition.setValue(toMillimetres(position[0], unit), toMillimetres(position[1], unit));
}

void SoVectorizeAction::setStartPosition(float x, float y, DimensionUnit unit) {
  setStartPosition(SbVec2f(x, y), unit);
}

SbVec2f SoVectorizeAction::getStartPosition(DimensionUnit unit) const {
  return SbVec2f(fromMillimetres(startPosition[0], unit), fromMillimetres(startPosition[1], unit));
}

void SoVectorizeAction::setOrientation(Orientation value) { orientation = value; }

SoVectorizeAction::Orientation SoVectorizeAction::getOrientation() const { return orientation; }

void SoVectorizeAction::setBorder(float width, const SbColor& color) {
  borderWidth = width;
  borderColor = color;
}

void SoVectorizeAction::getBorder(float* width, SbColor* color) const {
  if (width) *width = borderWidth;
  if (color) *color = borderColor;
}

void SoVectorizeAction::setBackgroundColor(int on, const SbColor& color) {
  backgroundOn = on;
  backgroundColor = color;
}

int SoVectorizeAction::getBackgroundColor(SbColor* color) const {
  if (color) *color = backgroundColor;
  return backgroundOn;
}

void SoVectorizeAction::setNominalWidth(float width, DimensionUnit unit) {
  nominalWidth = toMillimetres(width, unit);
}

float SoVectorizeAction::getNominalWidth(DimensionUnit unit) const {
  return fromMillimetres(nominalWidth, unit);
}

void SoVectorizeAction::setMiterLimit(float limit) { miterLimit = limit; }

float SoVectorizeAction::getMiterLimit() const { return miterLimit; }

void SoVectorizeAction::setColorTranslationMethod(ColorTranslationMethod method) {
  colorTranslation = method;
}

SoVectorizeAction::ColorTranslationMethod SoVectorizeAction::getColorTranslationMethod() const {
  return colorTranslation;
}

void SoVectorizeAction::setLineEndStyle(EndLineStyle style) { lineEnd = style; }

SoVectorizeAction::EndLineStyle SoVectorizeAction::getLineEndStyle() const { return lineEnd; }

void SoVectorizeAction::setLineJoinsStyle(JoinLineStyle style) { lineJoins = style; }

SoVectorizeAction::JoinLineStyle SoVectorizeAction::getLineJoinsStyle() const { return lineJoins; }

void SoVectorizeAction::setPenDescription(int count, const SbColor* colors, const float* widths,
                                          DimensionUnit unit) {
  if (count < 0) count = 0;
  penColors.assign(count, SbColor(0, 0, 0));
  penWidths.assign(count, 0.0f);
  for (int i = 0; i < count; ++i) {
    if (colors) penColors[i] = colors[i];
    if (widths) penWidths[i] = toMillimetres(widths[i], unit);
  }
}

void SoVectorizeAction::getPenDescription(SbColor* colors, float* widths,
                                          DimensionUnit unit) const {
  for (int i = 0; i < getPenNum(); ++i) {
    if (colors) colors[i] = penColors[i];
    if (widths) widths[i] = fromMillimetres(penWidths[i], unit);
  }
}

int SoVectorizeAction::getPenNum() const { return static_cast<int>(penColors.size()); }

void SoVectorizeAction::setColorPriority(int flag) { colorPriority = flag; }

int SoVectorizeAction::getColorPriority() const { return colorPriority; }

VectorPageGeometry SoVectorizeAction::getPageGeometry() const {
  return VectorPipeline::pageGeometry(*this);
}

void SoVectorizeAction::beginTraversal() { scene.clear(); }

void SoVectorizeAction::endTraversal() {
  drawScene(scene);
  scene.clear();
}

void SoVectorizeAction::drawScene(const VectorScene& primitives) {
  std::unique_ptr<VectorWriter> writer = createWriter();
  if (writer) VectorPipeline::run(*this, primitives, *writer, pipelineOptions, &statistics);
}

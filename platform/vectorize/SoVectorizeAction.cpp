// SoVectorizeAction: the page settings in their units, and apply's run from traversal to writer.
#include "vectorize/SoVectorizeAction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <string>
#include <utility>

#include "scene/SoCamera.h"
#include "scene/SoAmbientLight.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoPointLight.h"
#include "scene/SoSpotLight.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorPipeline.h"
#include "vectorize/VectorWriter.h"

namespace {

// An enumeration's value as the integer the caller cast, read from its bytes:
// loading an enumeration that holds a value outside its enumerators is
// undefined, so a setter looks at the integer before it keeps the value.
template <class Enum>
long long castValue(const Enum& value) {
  // The parameter is a reference and the bytes are copied, so the enumeration itself is not loaded
  // here even when the caller cast a wild integer into it.
  std::underlying_type_t<Enum> raw;
  std::memcpy(&raw, &value, sizeof raw);
  return static_cast<long long>(raw);
}

// Tests a closed range, so it is exact only for an enumeration whose values run from first to last
// without a gap. The setters ignore a value that fails it and keep the setting they had.
template <class Enum>
bool isEnumerator(const Enum& value, Enum first, Enum last) {
  const long long v = castValue(value);
  return v >= static_cast<long long>(first) && v <= static_cast<long long>(last);
}

// Takes the inch and the metre as the two ends of the units; a unit given a value outside them
// would be refused until this range is widened.
bool isUnit(const SoVectorizeAction::DimensionUnit& unit) {
  return isEnumerator(unit, SoVectorizeAction::UNIT_INCH, SoVectorizeAction::UNIT_METER);
}

double millimetresPer(const SoVectorizeAction::DimensionUnit& unit) {
  switch (castValue(unit)) {
    case SoVectorizeAction::UNIT_INCH: return 25.4;
    case SoVectorizeAction::UNIT_METER: return 1000.0;
    default: return 1.0;  // millimetres, and a getter's unit outside the enumeration
  }
}

float toMillimetres(float value, const SoVectorizeAction::DimensionUnit& unit) {
  return static_cast<float>(value * millimetresPer(unit));
}

// The inverse of toMillimetres. As the stored millimetres were rounded to float, a value read back
// in inches may differ from the one set in its last digit.
float fromMillimetres(float value, const SoVectorizeAction::DimensionUnit& unit) {
  return static_cast<float>(value / millimetresPer(unit));
}

}  // namespace

SoVectorizeAction::SoVectorizeAction() = default;

SoVectorizeAction::~SoVectorizeAction() = default;

// The size is kept in millimetres whatever unit it came in, so the rest of the class needs no
// unit. A negative width or height is kept with its sign, which beyondReach allows for.
void SoVectorizeAction::setDrawingDimensions(const SbVec2f& size, DimensionUnit unit) {
  if (!isUnit(unit)) return;
  drawingSize.setValue(toMillimetres(size[0], unit), toMillimetres(size[1], unit));
}

void SoVectorizeAction::setDrawingDimensions(float width, float height, DimensionUnit unit) {
  if (!isUnit(unit)) return;  // before the unit is passed on
  setDrawingDimensions(SbVec2f(width, height), unit);
}

// A getter does not refuse a unit outside the enumeration: millimetresPer gives 1 for it, so the
// caller gets plain millimetres.
SbVec2f SoVectorizeAction::getDrawingDimensions(DimensionUnit unit) const {
  return SbVec2f(fromMillimetres(drawingSize[0], unit), fromMillimetres(drawingSize[1], unit));
}

void SoVectorizeAction::setStartPosition(const SbVec2f& position, DimensionUnit unit) {
  if (!isUnit(unit)) return;
  startPosition.setValue(toMillimetres(position[0], unit), toMillimetres(position[1], unit));
}

void SoVectorizeAction::setStartPosition(float x, float y, DimensionUnit unit) {
  if (!isUnit(unit)) return;  // before the unit is passed on
  setStartPosition(SbVec2f(x, y), unit);
}

SbVec2f SoVectorizeAction::getStartPosition(DimensionUnit unit) const {
  return SbVec2f(fromMillimetres(startPosition[0], unit), fromMillimetres(startPosition[1], unit));
}

void SoVectorizeAction::setOrientation(Orientation value) {
  if (isEnumerator(value, PORTRAIT, LANDSCAPE)) orientation = value;
}

SoVectorizeAction::Orientation SoVectorizeAction::getOrientation() const { return orientation; }

// The width is a multiple of the nominal width, not a length, which is why it takes no unit: a
// border of 2 with a nominal width of 0.35 mm is 0.7 mm wide, and it changes when the nominal
// width does.
void SoVectorizeAction::setBorder(float width, const SbColor& color) {
  borderWidth = width;
  borderColor = color;
}

// Either pointer may be null when the caller wants only the other value.
void SoVectorizeAction::getBorder(float* width, SbColor* color) const {
  if (width) *width = borderWidth;
  if (color) *color = borderColor;
}

// The colour is kept even when the background is off, so getBackgroundColor still gives it back;
// getPage takes each nonzero flag as on.
void SoVectorizeAction::setBackgroundColor(int on, const SbColor& color) {
  backgroundOn = on;
  backgroundColor = color;
}

int SoVectorizeAction::getBackgroundColor(SbColor* color) const {
  if (color) *color = backgroundColor;
  return backgroundOn;
}

void SoVectorizeAction::setNominalWidth(float width, DimensionUnit unit) {
  if (!isUnit(unit)) return;
  nominalWidth = toMillimetres(width, unit);
}

float SoVectorizeAction::getNominalWidth(DimensionUnit unit) const {
  return fromMillimetres(nominalWidth, unit);
}

void SoVectorizeAction::setMiterLimit(float limit) { miterLimit = limit; }

float SoVectorizeAction::getMiterLimit() const { return miterLimit; }

void SoVectorizeAction::setColorTranslationMethod(ColorTranslationMethod method) {
  if (isEnumerator(method, REVERSE_ONLY_BLACK_AND_WHITE, REVERSE)) colorTranslation = method;
}

SoVectorizeAction::ColorTranslationMethod SoVectorizeAction::getColorTranslationMethod() const {
  return colorTranslation;
}

void SoVectorizeAction::setLineEndStyle(EndLineStyle style) {
  if (isEnumerator(style, BUTT_END, ROUND_END)) lineEnd = style;
}

SoVectorizeAction::EndLineStyle SoVectorizeAction::getLineEndStyle() const { return lineEnd; }

void SoVectorizeAction::setLineJoinsStyle(JoinLineStyle style) {
  if (isEnumerator(style, NO_JOIN, ROUND_JOIN)) lineJoins = style;
}

SoVectorizeAction::JoinLineStyle SoVectorizeAction::getLineJoinsStyle() const { return lineJoins; }

// Replaces the whole set of pens. Both arrays are given the same length here, and getPenNum,
// getPenDescription and getPage rely on that, indexing the widths by the number of colours. A null
// colors leaves the pens black, a null widths leaves them 0 wide, and a negative count leaves no
// pens. A bad unit keeps the earlier set.
void SoVectorizeAction::setPenDescription(int count, const SbColor* colors, const float* widths,
                                          DimensionUnit unit) {
  if (!isUnit(unit)) return;
  if (count < 0) count = 0;
  penColors.assign(count, SbColor(0, 0, 0));
  penWidths.assign(count, 0.0f);
  for (int i = 0; i < count; ++i) {
    if (colors) penColors[i] = colors[i];
    if (widths) penWidths[i] = toMillimetres(widths[i], unit);
  }
}

// The caller's arrays must have room for getPenNum() entries each, as no length is passed; a null
// array is skipped.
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

// Gathers the settings into one value for a single run, so the pipeline works from this copy and
// not from the action. Lengths are already in millimetres; the border width stays a multiple of
// the nominal width.
VectorPage SoVectorizeAction::getPage() const {
  VectorPage page;
  page.geometry = VectorPageGeometry::of(drawingSize, startPosition, orientation == LANDSCAPE,
                                         nominalWidth);
  page.borderWidth = borderWidth;
  page.borderColor = borderColor;
  page.background = backgroundOn != 0;
  page.backgroundColor = backgroundColor;
  // These three casts carry the number over, not the name, so the action's enumerations and the
  // Vector ones must give the same meaning the same value. Reordering one side alone would still
  // compile and pick another style.
  page.colorTranslation = static_cast<VectorColorTranslation>(colorTranslation);
  page.lineCap = static_cast<VectorLineCap>(lineEnd);
  page.lineJoin = static_cast<VectorLineJoin>(lineJoins);
  page.miterLimit = miterLimit;
  for (std::size_t i = 0; i < penColors.size(); ++i)
    page.pens.push_back(VectorPen{penColors[i], penWidths[i]});
  page.colorPriority = colorPriority != 0;
  return page;
}

SoVectorizeAction::WriterTraits SoVectorizeAction::getWriterTraits() const { return {}; }

// Asks the writer for what it can tell of itself; whether the output is grey is passed in by the
// caller.
SoVectorizeAction::WriterTraits SoVectorizeAction::traitsOf(const VectorWriter& writer,
                                                           bool grey) {
  WriterTraits traits;
  traits.capabilities = writer.getCapabilities();
  traits.penCount = writer.getPenCount();
  traits.maximumExtent = writer.getMaximumExtent();
  traits.grey = grey;
  return traits;
}

// Without an output the style keeps its defaults.
VectorPlotStyle SoVectorizeAction::getPlotStyle() const {
  VectorPlotStyle style;
  if (const SoVectorOutput* output = getVectorOutput()) {
    style.hiddenDashed = output->hiddenLinesDashed != 0;
    style.hiddenPen = output->hiddenLinePen;
  }
  return style;
}

void SoVectorizeAction::beginTraversal() { scene.clear(); }

// The scene is handed over to be used up, not copied. Clearing it afterwards matters on both ways
// out: a scene that was moved from has unspecified contents, and one that drawScene turned away
// still holds all its primitives.
void SoVectorizeAction::endTraversal() {
  drawScene(std::move(scene));
  scene.clear();
}

namespace {

// Six significant digits, with a point as the decimal sign in every locale: 210 gives "210",
// 1234567 gives "1.23457e+06". The longest such text is far shorter than the buffer, so the result
// of to_chars needs no error check.
std::string number(double value) {
  if (std::isnan(value)) return "no number";
  if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
  return std::string(text, end);
}

std::string millimetres(double value) {
  return std::isfinite(value) ? number(value) + " mm" : number(value);
}

// Why a page lies beyond reach (mm), for the output's error: the paper's
// real size, where its drawing starts and the widest line the settings ask
// for (nominal width, border, pens). The sizes are worked out in double from
// the settings, as VectorPageGeometry lays the paper out: far from the origin
// the float sheet loses its size (a 190 mm wide drawing at -2147483649 mm
// spans 128 mm of floats).
std::string beyondReach(const VectorPage& page, const SbVec2f& size, const SbVec2f& start,
                        double reach) {
  double paper[2];
  for (int i = 0; i < 2; ++i) {
    // The lower edge of the drawing on this axis, also when the size is negative. A positive one
    // is a margin, counted again on the far side: start 10 and size 190 give 190 + 2 * 10 = 210,
    // and so do start 200 and size -190. A start below zero adds no margin.
    const double low = std::min<double>(start[i], static_cast<double>(start[i]) + size[i]);
    paper[i] = std::fabs(static_cast<double>(size[i])) + 2 * std::max(0.0, low);
  }
  double widest = page.geometry.nominalWidth;
  // A width that is not a number is taken at once, and no later width compares greater than it, so
  // it stays and the message says "no number" instead of hiding the cause behind an ordinary
  // width.
  auto widen = [&widest](double width) {
    if (std::isnan(width) || width > widest) widest = width;
  };
  widen(static_cast<double>(page.borderWidth) * page.geometry.nominalWidth);
  for (const VectorPen& pen : page.pens) widen(pen.width);
  return "the page (" + number(paper[0]) + " by " + millimetres(paper[1]) + ", its drawing at " +
         number(start[0]) + ", " + millimetres(start[1]) + "; lines up to " +
         millimetres(widest) + ") lies beyond the " + millimetres(reach) +
         " that the file's numbers reach";
}

}  // namespace

void SoVectorizeAction::drawScene(const VectorScene& primitives) {
  drawScene(primitives, nullptr);
}

// Inside this function the parameter is an lvalue, so both arguments name the same scene: the
// first to read it, the second as leave to move from it.
void SoVectorizeAction::drawScene(VectorScene&& primitives) { drawScene(primitives, &primitives); }

// Both public forms end here; spent is null when the caller keeps its scene, else it points to the
// same object as primitives. No writer means nothing is drawn.
void SoVectorizeAction::drawScene(const VectorScene& primitives, VectorScene* spent) {
  std::unique_ptr<VectorWriter> writer = createWriter();
  if (!writer) return;
  VectorPage page = getPage();
  page.plot = getPlotStyle();
  const double reach = writer->getMaximumExtent();
  // Checked before the pipeline runs, so a page whose numbers would not fit leaves its reason on
  // the output and the pipeline never starts.
  if (!page.withinReach(reach)) {
    getVectorOutput()->setError("cannot draw into '" +
                                std::string(getVectorOutput()->getFileName()) +
                                "': " + beyondReach(page, drawingSize, startPosition, reach));
    return;
  }
  if (spent)
    VectorPipeline::run(page, std::move(*spent), *writer, pipelineOptions, &statistics);
  else
    VectorPipeline::run(page, primitives, *writer, pipelineOptions, &statistics);
}

// Makes room for count more triangles ahead of the calls that add them. With 900 held in a
// capacity of 1000, asking for 200 reserves max(1100, 2000) = 2000, while asking for 5000 reserves
// max(5900, 2000) = 5900.
void SoVectorizeAction::reserveTriangles(std::size_t count) {
  // Never less than doubling, so that many small shapes still take the
  // amortised growth of push_back.
  std::vector<VectorScene::Triangle>& triangles = scene.triangles;
  if (triangles.capacity() - triangles.size() < count)
    triangles.reserve(std::max(triangles.size() + count, 2 * triangles.capacity()));
}

// A triangle is stored with one flat colour, the mean of its corners' colours, so shading across
// it is not kept: corners of red 0, 0 and 1 give a red of 1/3.
void SoVectorizeAction::triangle(const SoPrimitiveVertex (&corners)[3], int edgeMask,
                                 const SoPrimitiveStyle& style) {
  VectorScene::Triangle t;
  float sum[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    t.points[i] = corners[i].point;
    for (int k = 0; k < 3; ++k) sum[k] += corners[i].color[k];
  }
  t.color = SbColor(sum[0] / 3, sum[1] / 3, sum[2] / 3);
  if (corners[0].color == corners[1].color && corners[1].color == corners[2].color)
    t.color = corners[0].color;  // exactly, without the rounding of the mean
  // Only the low three bits are kept, so the mask fits its byte and stray higher bits are dropped.
  t.edgeMask = static_cast<std::uint8_t>(edgeMask & 7);
  t.lit = style.lit;
  t.alpha = style.alpha;
  // A facing that is neither of the two front orders counts as both sides.
  t.facing = style.facing == SoPrimitiveStyle::FRONT_COUNTERCLOCKWISE ? VectorScene::Triangle::FRONT_COUNTERCLOCKWISE
             : style.facing == SoPrimitiveStyle::FRONT_CLOCKWISE     ? VectorScene::Triangle::FRONT_CLOCKWISE
                                                                     : VectorScene::Triangle::BOTH_SIDES;
  scene.triangles.push_back(t);
}

// The vertices of all lines share one array, and a line is a run in it. The run's start must be
// read before its vertices are appended: with 10 vertices there, a line of 4 gets first 10 and the
// next line starts at 14. A closed line does not repeat its first vertex; the flag alone says it
// closes. An empty line is dropped, a single vertex is kept.
void SoVectorizeAction::polyline(const SoPrimitiveVertex* corners, int count, bool closed,
                                 const SoPrimitiveStyle& style) {
  if (count < 1) return;
  VectorScene::Polyline line;
  line.first = static_cast<std::uint32_t>(scene.lineVertices.size());
  line.count = static_cast<std::uint32_t>(count);
  line.closed = closed;
  line.width = style.lineWidth;
  for (int i = 0; i < count; ++i)
    scene.lineVertices.push_back(VectorScene::LineVertex{corners[i].point, corners[i].color});
  scene.polylines.push_back(line);
}

void SoVectorizeAction::point(const SoPrimitiveVertex& p, const SoPrimitiveStyle& style) {
  scene.points.push_back(VectorScene::Point{p.point, p.color, style.pointSize});
}

void SoVectorizeAction::camera(const SoCamera& node, const SbMatrix& toWorld) {
  if (scene.hasCamera) return;  // the first camera is the one drawn through
  VectorScene::Camera& c = scene.camera;
  c.toWorld = toWorld * node.getCameraMatrix();
  c.nearDistance = node.nearDistance;
  c.farDistance = node.farDistance;
  c.aspectRatio = node.aspectRatio;
  // The kind decides which class the node is cast to, and each kind but PERSPECTIVE is read as
  // orthographic, so a further kind of camera needs a branch of its own.
  if (node.getKind() == SoCamera::PERSPECTIVE) {
    c.kind = VectorScene::Camera::PERSPECTIVE;
    c.heightAngle = static_cast<const SoPerspectiveCamera&>(node).heightAngle;
  } else {
    c.kind = VectorScene::Camera::ORTHOGRAPHIC;
    c.height = static_cast<const SoOrthographicCamera&>(node).height;
  }
  scene.hasCamera = true;
}

void SoVectorizeAction::light(const SoLight& node, const SbMatrix& toWorld) {
  VectorScene::Light l;
  // Shared by point and spot lights. The location is moved into world space, while attenuation and
  // range are copied as they are, so a scale in toWorld does not change them.
  auto positional = [&](const SbVec3f& location, const SbVec3f& attenuation, float range) {
    l.location = toWorld.multVecMatrix(location);
    for (int i = 0; i < 3; ++i) l.attenuation[i] = attenuation[i];
    l.range = range;
  };
  switch (node.getKind()) {
    case SoLight::DIRECTIONAL:
      l.kind = VectorScene::Light::DIRECTIONAL;
      // A direction goes through multDirMatrix, which leaves out the translation; multVecMatrix
      // would shift it by the node's position.
      l.direction = toWorld.multDirMatrix(static_cast<const SoDirectionalLight&>(node).direction);
      break;
    case SoLight::POINT: {
      const auto& point = static_cast<const SoPointLight&>(node);
      l.kind = VectorScene::Light::POINT;
      positional(point.location, point.attenuation, point.range);
      break;
    }
    case SoLight::SPOT: {
      const auto& spot = static_cast<const SoSpotLight&>(node);
      l.kind = VectorScene::Light::SPOT;
      positional(spot.location, spot.attenuation, spot.range);
      l.direction = toWorld.multDirMatrix(spot.direction);
      l.cutOffAngle = spot.cutOffAngle;
      l.beamWidth = spot.beamWidth;
      l.dropOffRate = spot.dropOffRate;
      break;
    }
    // An ambient light has neither place nor direction, so those fields keep their defaults.
    case SoLight::AMBIENT:
      l.kind = VectorScene::Light::AMBIENT;
      break;
  }
  // The intensity is multiplied into the colour and not stored apart: colour (1, 0.5, 0) at
  // intensity 0.5 becomes (0.5, 0.25, 0).
  l.color = SbColor(node.color[0] * node.intensity, node.color[1] * node.intensity,
                    node.color[2] * node.intensity);
  // A light that is off is still recorded, with its flag, so whoever reads the list has to test
  // it.
  l.on = node.on;
  scene.lights.push_back(l);
}

// VectorPipeline: page geometry, background, the scene's stages, border, colour translation, pens and emission.
#include "vectorize/VectorPipeline.h"

#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorHiddenLine.h"
#include "vectorize/VectorHiddenSurface.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorStrokeGeometry.h"
#include "vectorize/VectorView.h"
#include "vectorize/VectorVisibleFaces.h"
#include "vectorize/VectorWriter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

std::vector<SbVec2f> rectangle(float left, float bottom, float right, float top) {
  return {SbVec2f(left, bottom), SbVec2f(right, bottom), SbVec2f(right, top), SbVec2f(left, top)};
}

double colorDistance(const SbColor& a, const SbColor& b) {
  double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return dr * dr + dg * dg + db * db;
}

int nearestByColor(const std::vector<VectorPen>& pens, const SbColor& color) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(pens.size()); ++i)
    if (colorDistance(pens[i].color, color) < colorDistance(pens[best].color, color)) best = i;
  return best;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int nearestByWidth(const std::vector<VectorPen>& pens, float width) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(pens.size()); ++i)
    if (std::fabs(pens[i].width - width) < std::fabs(pens[best].width - width)) best = i;
  return best;
}

}  // namespace

VectorPageGeometry VectorPipeline::pageGeometry(const SoVectorizeAction& action) {
  VectorPageGeometry page;
  SbVec2f size = action.getDrawingDimensions(SoVectorizeAction::UNIT_MILLIMETER);
  SbVec2f start = action.getStartPosition(SoVectorizeAction::UNIT_MILLIMETER);
  page.areaLeft = std::min(start[0], start[0] + size[0]);
  page.areaBottom = std::min(start[1], start[1] + size[1]);
  page.areaWidth = std::fabs(size[0]);
  page.areaHeight = std::fabs(size[1]);
  page.paperLeft = std::min(0.0f, page.areaLeft);
  page.paperBottom = std::min(0.0f, page.areaBottom);
  page.paperRight = page.areaRight() + std::max(0.0f, page.areaLeft);
  page.paperTop = page.areaTop() + std::max(0.0f, page.areaBottom);
  page.landscape = action.getOrientation() == SoVectorizeAction::LANDSCAPE;
  page.nominalWidth = action.getNominalWidth(SoVectorizeAction::UNIT_MILLIMETER);
  int count = action.getPenNum();
  std::vector<SbColor> colors(count);
  std::vector<float> widths(count);
  action.getPenDescription(colors.data(), widths.data(), SoVectorizeAction::UNIT_MILLIMETER);
  for (int i = 0; i < count; ++i) page.pens.push_back(VectorPen{colors[i], widths[i]});
  return page;
}

void VectorPipeline::addBackground(const VectorPageGeometry& page,
                                   const SoVectorizeAction& action,
                                   std::vector<VectorPrimitive>& primitives) {
  SbColor color;
  if (!action.getBackgroundColor(&color)) return;
  VectorPrimitive fill;
  fill.kind = VectorPrimitive::FILL;
  fill.points = rectangle(page.areaLeft, page.areaBottom, page.areaRight(), page.areaTop());
  fill.fillColor = color;
  primitives.push_back(fill);
}

void VectorPipeline::addBorder(const VectorPageGeometry& page, const SoVectorizeAction& action,
                               std::vector<VectorPrimitive>& primitives) {
  float factor;
  SbColor color;
  action.getBorder(&factor, &color);
  if (!(factor > 0)) return;
  float width = factor * std::max(0.0f, page.nominalWidth);
  float half = width / 2;
  if (width > 0 && (width >= page.areaWidth || width >= page.areaHeight)) {
    // A border as wide as the area covers all of it.
    VectorPrimitive fill;
    fill.kind = VectorPrimitive::FILL;
    fill.points = rectangle(page.areaLeft, page.areaBottom, page.areaRight(), page.areaTop());
    fill.fillColor = color;
    primitives.push_back(fill);
    return;
  }
  VectorPrimitive line;
  line.kind = VectorPrimitive::STROKE;
  line.closed = true;
  line.points = rectangle(page.areaLeft + half, page.areaBottom + half, page.areaRight() - half,
                          page.areaTop() - half);
  line.stroke.color = color;
  line.stroke.width = width;
  line.stroke.cap = static_cast<VectorLineCap>(action.getLineEndStyle());
  line.stroke.join = static_cast<VectorLineJoin>(action.getLineJoinsStyle());
  line.stroke.miterLimit = action.getMiterLimit();
  primitives.push_back(line);
}

void VectorPipeline::translateColor(SbColor& c, int method) {
  if (method == SoVectorizeAction::REVERSE) {
    c.setValue(1 - c[0], 1 - c[1], 1 - c[2]);
  } else if (method == SoVectorizeAction::REVERSE_ONLY_BLACK_AND_WHITE) {
    if (c == SbColor(0, 0, 0))
      c.setValue(1, 1, 1);
    else if (c == SbColor(1, 1, 1))
      c.setValue(0, 0, 0);
  }
}

void VectorPipeline::translateColors(std::vector<VectorPrimitive>& primitives, int method) {
  for (VectorPrimitive& primitive : primitives) {
    if (primitive.kind == VectorPrimitive::FILL)
      translateColor(primitive.fillColor, method);
    else
      translateColor(primitive.stroke.color, method);
  }
}

void VectorPipeline::assignPens(std::vector<VectorPrimitive>& primitives,
                                const std::vector<VectorPen>& pens, int colorPriority) {
  if (pens.empty()) return;
  for (VectorPrimitive& primitive : primitives) {
    if (primitive.kind == VectorPrimitive::FILL) {
      int pen = nearestByColor(pens, primitive.fillColor);
      primitive.fillColor = pens[pen].color;
      primitive.fillPen = pen + 1;
    } else {
      int pen = colorPriority ? nearestByColor(pens, primitive.stroke.color)
                              : nearestByWidth(pens, primitive.stroke.width);
      primitive.stroke.color = pens[pen].color;
      primitive.stroke.width = pens[pen].width;
      primitive.stroke.pen = pen + 1;
    }
  }
}

void VectorPipeline::assignPens(VectorFillBatch& fills, const std::vector<VectorPen>& pens) {
  if (pens.empty()) return;
  fills.pens.resize(fills.size());
  // Faces of one colour come in runs: look the pen up once per run.
  SbColor last;
  int pen = -1;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    if (pen < 0 || fills.colors[i] != last) {
      last = fills.colors[i];
      pen = nearestByColor(pens, last);
    }
    fills.colors[i] = pens[pen].color;
    fills.pens[i] = pen + 1;
  }
}

namespace {

// Joins the visible parts of one stroke's segments into lines: a part that
// starts where the one before ended continues it.
void addVisibleLines(const VectorProjection& projection, const VectorPageGeometry& page,
                     const VectorProjection::Stroke& stroke,
                     const std::vector<VectorHiddenLine::Part>& parts, std::size_t& next,
                     const VectorStroke& style, std::vector<VectorPrimitive>& lines) {
  auto paper = [&](std::uint32_t segment, float t) {
    const VectorProjection::Segment& s = projection.segments[segment];
    double x = s.x[0] + t * (static_cast<double>(s.x[1]) - s.x[0]);
    double y = s.y[0] + t * (static_cast<double>(s.y[1]) - s.y[0]);
    return page.pictureToPaper(projection.toPicture(x, y));
  };
  std::uint32_t end = stroke.firstSegment + stroke.segmentCount;
  std::size_t firstLine = lines.size();
  bool whole = true;
  std::size_t partCount = 0;
  bool continuing = false;
  std::uint32_t lastSegment = 0;
  for (; next < parts.size() && parts[next].segment < end; ++next) {
    const VectorHiddenLine::Part& part = parts[next];
    if (part.segment < stroke.firstSegment) continue;
    ++partCount;
    if (part.t0 != 0 || part.t1 != 1) whole = false;
    if (continuing && part.t0 == 0 && part.segment == lastSegment + 1) {
      lines.back().points.push_back(paper(part.segment, part.t1));
    } else {
      VectorPrimitive line;
      line.kind = VectorPrimitive::STROKE;
      line.stroke = style;
      line.points = {paper(part.segment, part.t0), paper(part.segment, part.t1)};
      lines.push_back(std::move(line));
    }
    continuing = part.t1 == 1;
    lastSegment = part.segment;
  }
  if (!stroke.closed || lines.size() == firstLine) return;
  if (whole && partCount == stroke.segmentCount && lines.size() == firstLine + 1) {
    // Wholly visible: one closed line through the segments' starts.
    lines.back().points.pop_back();
    lines.back().closed = true;
    return;
  }
  // The line that runs into the end of the last segment continues with the
  // one that starts at the first.
  const VectorHiddenLine::Part& first = parts[next - partCount];
  const VectorHiddenLine::Part& last = parts[next - 1];
  if (lines.size() > firstLine + 1 && first.segment == stroke.firstSegment && first.t0 == 0 &&
      last.segment == end - 1 && last.t1 == 1) {
    std::vector<SbVec2f>& tail = lines.back().points;
    std::vector<SbVec2f>& head = lines[firstLine].points;
    tail.insert(tail.end(), head.begin() + 1, head.end());
    head = std::move(tail);
    lines.pop_back();
  }
}

}  // namespace

void VectorPipeline::drawScene(const SoVectorizeAction& action, const VectorPageGeometry& page,
                               const VectorScene& scene, unsigned capabilities,
                               const VectorPipelineOptions& options, VectorFillBatch& fills,
                               std::vector<VectorPrimitive>& lines,
                               VectorPipelineStatistics& statistics) {
  auto start = std::chrono::steady_clock::now();
  bool overpaint = capabilities & VectorCapabilities::OVERPAINT;
  statistics.inputTriangles = scene.triangles.size();
  int longSide = options.rasterLongSide > 0 ? options.rasterLongSide
                 : scene.triangles.size() < 20000 ? 1024
                                                  : 2048;
  VectorView view(scene, page.pictureWidth(), page.pictureHeight());
  VectorProjection projection;
  projection.build(scene, view, longSide, !overpaint);
  statistics.projectedTriangles = projection.triangles.size();
  // A writer that cannot paint over gets the background as pieces that no
  // face covers: the area around the view, and behind the faces a rectangle
  // over the whole view, farther than all of them, which hidden-surface
  // removal cuts like any face.
  SbColor background;
  bool backgroundBehind = !overpaint && action.getBackgroundColor(&background);
  std::size_t sceneTriangles = projection.triangles.size();
  if (backgroundBehind) {
    float farthest = 0;
    for (const VectorProjection::Triangle& t : projection.triangles)
      for (float d : t.depth) farthest = std::max(farthest, d);
    float behind = farthest + 1 + std::fabs(farthest);
    float w = static_cast<float>(projection.rasterWidth), h = static_cast<float>(projection.rasterHeight);
    // Without faces in view the background is one rectangle.
    bool behindFaces = !projection.triangles.empty();
    if (behindFaces) {
      projection.triangles.push_back({{0, w, w}, {0, 0, h}, {behind, behind, behind}});
      projection.triangles.push_back({{0, w, 0}, {0, h, h}, {behind, behind, behind}});
      projection.colors.push_back(background);
      projection.colors.push_back(background);
    }
    double pw = page.pictureWidth(), ph = page.pictureHeight();
    double vl = view.viewportLeft, vb = view.viewportBottom;
    double vr = vl + view.viewportWidth, vt = vb + view.viewportHeight;
    const double strips[5][4] = {{0, 0, vl, ph}, {vr, 0, pw, ph}, {vl, 0, vr, vb}, {vl, vt, vr, ph},
                                 {0, 0, pw, ph}};
    for (int i = behindFaces ? 0 : 4; i < (behindFaces ? 4 : 5); ++i) {
      const double* r = strips[i];
      // Strips thinner than a micrometre are rounding.
      if (!(r[2] - r[0] > 1e-3 && r[3] - r[1] > 1e-3)) continue;
      const double corners[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
      for (const auto& c : corners)
        fills.points.push_back(page.pictureToPaper(
            SbVec2f(static_cast<float>(c[0]), static_cast<float>(c[1]))));
      fills.ends.push_back(static_cast<std::uint32_t>(fills.points.size()));
      fills.colors.push_back(background);
    }
  }
  statistics.segments = projection.segments.size();
  statistics.rasterWidth = projection.rasterWidth;
  statistics.rasterHeight = projection.rasterHeight;
  statistics.projectSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  VectorDepthRaster raster(projection.rasterWidth, projection.rasterHeight);
  VectorVisibleFaces visible;
  VectorHiddenSurface::run(projection, raster, visible);
  statistics.wholeTriangles = visible.wholeTriangles;
  statistics.partialTriangles = visible.partialTriangles;
  statistics.hiddenTriangles = visible.hiddenTriangles;
  statistics.facePieces = visible.pieces.size();
  statistics.hiddenSurfaceSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  std::vector<VectorHiddenLine::Part> parts;
  VectorHiddenLine::run(projection, raster, parts);
  statistics.visibleLineParts = parts.size();
  VectorStroke style;
  style.cap = static_cast<VectorLineCap>(action.getLineEndStyle());
  style.join = static_cast<VectorLineJoin>(action.getLineJoinsStyle());
  style.miterLimit = action.getMiterLimit();
  float nominal = std::max(0.0f, page.nominalWidth);
  int method = action.getColorTranslationMethod();
  std::size_t next = 0;
  for (const VectorProjection::Stroke& stroke : projection.strokes) {
    VectorStroke lineStyle = style;
    lineStyle.color = stroke.color;
    translateColor(lineStyle.color, method);
    lineStyle.width = stroke.width * nominal;
    addVisibleLines(projection, page, stroke, parts, next, lineStyle, lines);
  }
  for (const VectorProjection::Point& point : projection.points) {
    if (!VectorHiddenLine::pointVisible(projection, raster, point)) continue;
    VectorPrimitive dot;
    dot.kind = VectorPrimitive::STROKE;
    dot.stroke = style;
    dot.stroke.cap = VectorLineCap::Round;
    dot.stroke.color = point.color;
    translateColor(dot.stroke.color, method);
    dot.stroke.width = point.size * nominal;
    SbVec2f at = page.pictureToPaper(projection.toPicture(point.x, point.y));
    dot.points = {at, at};
    lines.push_back(std::move(dot));
  }
  statistics.hiddenLineSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  fills.points.reserve(visible.pieces.size() * 3 + visible.corners.size());
  fills.ends.reserve(visible.pieces.size());
  fills.colors.reserve(visible.pieces.size());
  for (const VectorVisibleFaces::Piece& piece : visible.pieces) {
    if (piece.count == 0) {
      const VectorProjection::Triangle& t = projection.triangles[piece.triangle];
      for (int i = 0; i < 3; ++i)
        fills.points.push_back(page.pictureToPaper(projection.toPicture(t.x[i], t.y[i])));
    } else {
      for (std::uint32_t i = piece.first; i < piece.first + piece.count; ++i) {
        const VectorConvexPolygon::Point& p = visible.corners[i];
        fills.points.push_back(page.pictureToPaper(projection.toPicture(p.x, p.y)));
      }
    }
    fills.ends.push_back(static_cast<std::uint32_t>(fills.points.size()));
    SbColor color = projection.colors[piece.triangle];
    if (piece.triangle < sceneTriangles) translateColor(color, method);  // not the page's
    fills.colors.push_back(color);
  }
  statistics.emitSeconds = secondsSince(start);
}

void VectorPipeline::emit(const VectorPageGeometry& page, const std::vector<VectorPrimitive>& below,
                          const VectorFillBatch& fills, const std::vector<VectorPrimitive>& above,
                          VectorWriter& writer) {
  unsigned capabilities = writer.getCapabilities();
  bool nativeClosed = capabilities & VectorCapabilities::CLOSED_STROKE;
  auto sendOne = [&](const VectorPrimitive& primitive) {
    if (primitive.points.empty()) return;
    if (primitive.kind == VectorPrimitive::FILL) {
      writer.fillPolygon(primitive.points, primitive.fillColor, primitive.fillPen);
    } else if (primitive.closed && !nativeClosed && primitive.points.size() > 2) {
      std::vector<SbVec2f> points = primitive.points;
      points.push_back(primitive.points[0]);
      points.push_back(primitive.points[1]);
      writer.strokePolyline(points, false, primitive.stroke);
    } else {
      writer.strokePolyline(primitive.points, primitive.closed, primitive.stroke);
    }
  };
  std::vector<VectorPrimitive> brokenDown;
  auto send = [&](const std::vector<VectorPrimitive>& primitives) {
    for (const VectorPrimitive& primitive : primitives) {
      if (!VectorStrokeGeometry::needed(primitive, capabilities)) {
        sendOne(primitive);
        continue;
      }
      // Ends or joins the writer cannot say, as geometry.
      brokenDown.clear();
      VectorStrokeGeometry::breakDown(primitive, capabilities, brokenDown);
      for (const VectorPrimitive& piece : brokenDown) sendOne(piece);
    }
  };
  writer.beginDocument(page);
  writer.beginPage(page);
  send(below);
  if (fills.size() > 0) writer.fillPolygons(fills);
  send(above);
  writer.endPage();
  writer.endDocument();
}

void VectorPipeline::run(const SoVectorizeAction& action, const VectorScene& scene,
                         VectorWriter& writer, const VectorPipelineOptions& options,
                         VectorPipelineStatistics* statistics) {
  VectorPipelineStatistics local;
  VectorPipelineStatistics& stats = statistics ? *statistics : local;
  stats = VectorPipelineStatistics();
  VectorPageGeometry page = pageGeometry(action);
  std::vector<VectorPrimitive> below, above;
  // For a writer that cannot paint over, drawScene lays the background
  // around and behind the faces.
  if (writer.getCapabilities() & VectorCapabilities::OVERPAINT) addBackground(page, action, below);
  VectorFillBatch fills;
  drawScene(action, page, scene, writer.getCapabilities(), options, fills, above, stats);
  auto start = std::chrono::steady_clock::now();
  addBorder(page, action, above);
  assignPens(below, page.pens, action.getColorPriority());
  assignPens(fills, page.pens);
  assignPens(above, page.pens, action.getColorPriority());
  emit(page, below, fills, above, writer);
  stats.emitSeconds += secondsSince(start);
}

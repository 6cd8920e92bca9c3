// VectorPipeline: page geometry, background, border, colour translation, pens and emission.
#include "vectorize/VectorPipeline.h"

#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorWriter.h"

#include <algorithm>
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

void VectorPipeline::translateColors(std::vector<VectorPrimitive>& primitives, int method) {
  auto translate = [method](SbColor& c) {
    if (method == SoVectorizeAction::REVERSE) {
      c.setValue(1 - c[0], 1 - c[1], 1 - c[2]);
    } else if (method == SoVectorizeAction::REVERSE_ONLY_BLACK_AND_WHITE) {
      if (c == SbColor(0, 0, 0))
        c.setValue(1, 1, 1);
      else if (c == SbColor(1, 1, 1))
        c.setValue(0, 0, 0);
    }
  };
  for (VectorPrimitive& primitive : primitives) {
    if (primitive.kind == VectorPrimitive::FILL)
      translate(primitive.fillColor);
    else
      translate(primitive.stroke.color);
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

void VectorPipeline::emit(const VectorPageGeometry& page,
                          const std::vector<VectorPrimitive>& primitives, VectorWriter& writer) {
  bool nativeClosed = writer.getCapabilities() & VectorCapabilities::CLOSED_STROKE;
  writer.beginDocument(page);
  writer.beginPage(page);
  for (const VectorPrimitive& primitive : primitives) {
    if (primitive.points.empty()) continue;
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
  }
  writer.endPage();
  writer.endDocument();
}

void VectorPipeline::run(const SoVectorizeAction& action,
                         const std::vector<VectorPrimitive>& scenePrimitives,
                         VectorWriter& writer) {
  VectorPageGeometry page = pageGeometry(action);
  std::vector<VectorPrimitive> primitives;
  addBackground(page, action, primitives);
  std::vector<VectorPrimitive> scene = scenePrimitives;
  translateColors(scene, action.getColorTranslationMethod());
  primitives.insert(primitives.end(), scene.begin(), scene.end());
  addBorder(page, action, primitives);
  assignPens(primitives, page.pens, action.getColorPriority());
  emit(page, primitives, writer);
}

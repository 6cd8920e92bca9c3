// VectorPenChoice: nearest table pens, and the palette for writers with fewer pens than the table or no table.
#include "vectorize/VectorPenChoice.h"

#include <cmath>

namespace {

double colorDistance(const SbColor& a, const SbColor& b) {
  double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return dr * dr + dg * dg + db * db;
}

}  // namespace

VectorPenChoice::VectorPenChoice(const std::vector<VectorPen>& table, bool colorPriority,
                                 int writerPens)
    : table(table),
      colorPriority(colorPriority),
      palette(writerPens > 0 && (table.empty() || table.size() > static_cast<std::size_t>(writerPens))),
      drawingPalette(palette ? writerPens : 0) {}

const std::vector<VectorPen>& VectorPenChoice::pens() const {
  return palette ? drawingPalette.pens() : table;
}

int VectorPenChoice::nearestByColor(const SbColor& color) const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(table.size()); ++i)
    if (colorDistance(table[i].color, color) < colorDistance(table[best].color, color)) best = i;
  return best;
}

int VectorPenChoice::nearestByWidth(float width) const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(table.size()); ++i)
    if (std::fabs(table[i].width - width) < std::fabs(table[best].width - width)) best = i;
  return best;
}

int VectorPenChoice::palettePen(SbColor& color, bool hasWidth, float width) {
  int pen = drawingPalette.entryFor(color);
  if (hasWidth) drawingPalette.offerWidth(pen, width);
  if (pen > 0) color = drawingPalette.pens()[pen - 1].color;
  return pen;
}

void VectorPenChoice::choose(std::vector<VectorPrimitive>& primitives) {
  if (table.empty() && !palette) return;
  bool tabled = !table.empty();
  for (VectorPrimitive& primitive : primitives) {
    if (primitive.points.empty()) continue;  // drawn as nothing, so no palette entry
    if (primitive.kind == VectorPrimitive::FILL) {
      // A fill has a width only as its table pen's.
      float width = 0;
      if (tabled) {
        int pen = nearestByColor(primitive.fillColor);
        primitive.fillColor = table[pen].color;
        primitive.fillPen = pen + 1;
        width = table[pen].width;
      }
      if (palette) primitive.fillPen = palettePen(primitive.fillColor, tabled, width);
    } else {
      VectorStroke& stroke = primitive.stroke;
      if (tabled) {
        int pen = colorPriority ? nearestByColor(stroke.color) : nearestByWidth(stroke.width);
        stroke.color = table[pen].color;
        stroke.width = table[pen].width;
        stroke.pen = pen + 1;
      }
      if (palette) stroke.pen = palettePen(stroke.color, true, stroke.width);
    }
  }
}

void VectorPenChoice::choose(VectorFillBatch& fills) {
  if (table.empty() && !palette) return;
  bool tabled = !table.empty();
  fills.pens.resize(fills.size());
  // Faces of one colour come in runs: choose once per run.
  bool any = false;
  SbColor runColor, color;
  int pen = 0;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    if (!any || fills.colors[i] != runColor) {
      any = true;
      runColor = color = fills.colors[i];
      float width = 0;
      if (tabled) {
        int nearest = nearestByColor(color);
        color = table[nearest].color;
        width = table[nearest].width;
        pen = nearest + 1;
      }
      if (palette) pen = palettePen(color, tabled, width);
    }
    fills.colors[i] = color;
    fills.pens[i] = pen;
  }
}

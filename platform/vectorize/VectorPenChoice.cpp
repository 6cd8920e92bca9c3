// VectorPenChoice: nearest table pens, and the palette for writers with fewer pens than the table or no table.
#include "vectorize/VectorPenChoice.h"

#include <algorithm>
#include <cmath>

namespace {

// Squared and unweighted over the three channels. The root is left out because the callers only
// compare distances, and squaring keeps their order.
double colorDistance(const SbColor& a, const SbColor& b) {
  double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return dr * dr + dg * dg + db * db;
}

// The shoelace sum, closed from the last point back to the first by the modulo. The sign goes at
// the end, so either winding counts alike: a 2 by 3 rectangle sums to 12 or -12 and gives 6. No
// points, or fewer than three, give 0.
double polygonArea(const SbVec2f* points, std::size_t count) {
  double twice = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const SbVec2f& p = points[i];
    const SbVec2f& q = points[(i + 1) % count];
    twice += static_cast<double>(p[0]) * q[1] - static_cast<double>(q[0]) * p[1];
  }
  return std::fabs(twice) / 2;
}

// Length times width, with thin lines raised to the minimum: 50 mm at 0.02 mm weighs 50 * 0.1 = 5.
// The closing side counts only from three points on, since with two it would run back over the
// line itself.
double lineArea(const VectorPrimitive& line) {
  const std::vector<SbVec2f>& p = line.points;
  double length = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    length += std::hypot(static_cast<double>(p[i + 1][0]) - p[i][0], static_cast<double>(p[i + 1][1]) - p[i][1]);
  if (line.closed && p.size() > 2)
    length += std::hypot(static_cast<double>(p[0][0]) - p.back()[0], static_cast<double>(p[0][1]) - p.back()[1]);
  return length * std::max(VectorPenChoice::minimumLineWidth, line.stroke.width);
}

}  // namespace

// For a writer with 8 pens, a table of 16 or an empty one means a palette, while a table of 8
// serves as it is; writerPens 0 means no palette. The table is held by reference and must outlive
// this object. palette is declared before drawingPalette, whose initializer reads it.
VectorPenChoice::VectorPenChoice(const std::vector<VectorPen>& table, bool colorPriority,
                                 int writerPens)
    : table(table),
      colorPriority(colorPriority),
      palette(writerPens > 0 && (table.empty() || table.size() > static_cast<std::size_t>(writerPens))),
      drawingPalette(palette ? writerPens : 0) {}

const std::vector<VectorPen>& VectorPenChoice::pens() const {
  return palette ? drawingPalette.pens() : table;
}

// On a tie the lower pen number stays, as only a strictly nearer pen replaces it. An empty table
// gives 0 as well, so callers must know there is a table before they index with the result.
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

void VectorPenChoice::choose(std::vector<VectorPrimitive>& below, VectorFillBatch& fills,
                             std::vector<VectorPrimitive>& above) {
  // No table and a writer that draws colours: the primitives keep their own colours and widths.
  if (table.empty() && !palette) return;
  if (!table.empty()) {
    takeTablePens(below);
    takeTablePens(fills);
    takeTablePens(above);
  }
  if (!palette) return;
  // Added after the table pens are taken, so the palette is made from the table's colours where
  // there is a table. All three lists must be in before choose(), which picks from the whole page.
  addToPalette(below);
  addToPalette(fills);
  addToPalette(above);
  drawingPalette.choose();
  // Below, fills, above is the painting order, and it matters here: widths are offered to the
  // palette pens as the primitives come by.
  takePalettePens(below);
  takePalettePens(fills);
  takePalettePens(above);
}

void VectorPenChoice::takeTablePens(std::vector<VectorPrimitive>& primitives) const {
  for (VectorPrimitive& primitive : primitives) {
    if (primitive.points.empty()) continue;  // drawn as nothing
    if (primitive.kind == VectorPrimitive::FILL) {
      int pen = nearestByColor(primitive.fillColor);
      primitive.fillColor = table[pen].color;
      primitive.fillPen = pen + 1;
    } else {
      VectorStroke& stroke = primitive.stroke;
      int pen = colorPriority ? nearestByColor(stroke.color) : nearestByWidth(stroke.width);
      stroke.color = table[pen].color;
      stroke.width = table[pen].width;
      stroke.pen = pen + 1;
    }
  }
}

void VectorPenChoice::takeTablePens(VectorFillBatch& fills) const {
  fills.pens.resize(fills.size());
  // Faces of one colour come in runs: choose once per run.
  SbColor runColor;
  int pen = 0;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    // The first face has no run before it, so runColor is not compared then. Afterwards runColor
    // holds the colour as it came in, copied before the table's colour overwrites it.
    if (i == 0 || fills.colors[i] != runColor) {
      runColor = fills.colors[i];
      pen = nearestByColor(runColor);
    }
    fills.colors[i] = table[pen].color;
    fills.pens[i] = pen + 1;
  }
}

void VectorPenChoice::addToPalette(const std::vector<VectorPrimitive>& primitives) {
  for (const VectorPrimitive& primitive : primitives) {
    if (primitive.points.empty()) continue;
    if (primitive.kind == VectorPrimitive::FILL)
      drawingPalette.add(primitive.fillColor, polygonArea(primitive.points.data(), primitive.points.size()));
    else
      drawingPalette.add(primitive.stroke.color, lineArea(primitive));
  }
}

void VectorPenChoice::addToPalette(const VectorFillBatch& fills) {
  // One addition per run of one colour.
  double runArea = 0;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    std::uint32_t begin = fills.begin(i);
    runArea += polygonArea(fills.points.data() + begin, fills.ends[i] - begin);
    // Faces coloured A A B A make three additions: A with two areas, B, then A again. The test for
    // the last face comes first and keeps colors[i + 1] inside the list.
    if (i + 1 == fills.size() || fills.colors[i + 1] != fills.colors[i]) {
      drawingPalette.add(fills.colors[i], runArea);
      runArea = 0;
    }
  }
}

// The entry is looked up by the incoming colour, before that is overwritten. Pen 0 stands for no
// entry, and then the colour stays as it was.
int VectorPenChoice::palettePen(SbColor& color, bool hasWidth, float width) {
  int pen = drawingPalette.entryFor(color);
  if (hasWidth) drawingPalette.offerWidth(pen, width);
  if (pen > 0) color = drawingPalette.pens()[pen - 1].color;
  return pen;
}

void VectorPenChoice::takePalettePens(std::vector<VectorPrimitive>& primitives) {
  bool tabled = !table.empty();
  for (VectorPrimitive& primitive : primitives) {
    if (primitive.points.empty()) continue;  // drawn as nothing
    if (primitive.kind == VectorPrimitive::FILL) {
      // A fill has a width only as its table pen's.
      float width = tabled ? table[primitive.fillPen - 1].width : 0;
      // fillPen still holds the table's number when the width above is read; from here on it is
      // the palette's.
      primitive.fillPen = palettePen(primitive.fillColor, tabled, width);
    } else {
      VectorStroke& stroke = primitive.stroke;
      stroke.pen = palettePen(stroke.color, true, stroke.width);
    }
  }
}

void VectorPenChoice::takePalettePens(VectorFillBatch& fills) {
  bool tabled = !table.empty();
  fills.pens.resize(fills.size());
  SbColor runColor, color;
  int pen = 0;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    if (i == 0 || fills.colors[i] != runColor) {
      // Two copies, because palettePen changes color: runColor must keep the incoming colour for
      // the next faces to be compared with.
      runColor = color = fills.colors[i];
      // pens[i] is still the table pen here, as the loop has overwritten only the faces before i.
      // The width is offered once per run.
      float width = tabled ? table[fills.pens[i] - 1].width : 0;
      pen = palettePen(color, tabled, width);
    }
    fills.colors[i] = color;
    fills.pens[i] = pen;
  }
}

// HPGLWriter: pen declarations, polygon mode fills, edged closed lines and LA line attributes in plotter units.
#include "vectorize/HPGLWriter.h"

#include "vectorize/HpglPolylineEncoding.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

using VectorNumbers::appendInt;
using VectorNumbers::appendNumber;

namespace {

// Turns filled polygons and stroked lines into HP-GL/2 text, gathered in buffer and passed to the
// output when it grows large and at the end of the document. Each primitive is first rounded to
// plotter units in grid and dropped if nothing drawable is left; then come the pen and attribute
// commands whose values differ from those in sent, and last the geometry. With the polyline
// encoding, successive open lines share one PE, so endEncoded has to run before any other command
// is appended. beginPage must come before the primitives, as it resets sent and declares the pens.
int component(float value) {
  return static_cast<int>(VectorNumbers::roundClamped(value * 255.0, 0, 255));
}

// LA kinds: 1 line ends (1 butt, 2 square, 3 triangular, 4 round), 2 joins
// (1 mitered, 2 mitered/beveled, 3 triangular, 4 round, 5 beveled, 6 none),
// 3 miter limit.
int hpglCap(VectorLineCap cap) { return static_cast<int>(cap) + 1; }

// The cast passes the other joins through unchanged, so VectorLineJoin has to keep the numbering
// of LA's joins; only None is translated.
int hpglJoin(VectorLineJoin join) {
  return join == VectorLineJoin::None ? 6 : static_cast<int>(join);
}

// Rounds to the three decimals that get written, so widths that print alike also compare equal:
// 0.35004 and 0.35 both become 0.35 and cause no second PW. A negative width becomes 0.
double quantisedWidth(float width) { return std::round(std::max(0.0f, width) * 1000) / 1000; }

}  // namespace

HPGLWriter::HPGLWriter(SoVectorOutput& output, bool polylineEncoding)
    : polylineEncoding(polylineEncoding), output(output) {}

unsigned HPGLWriter::getCapabilities() const {
  using namespace VectorCapabilities;
  return FILL_POLYGON | STROKE_WIDTH | CLOSED_STROKE | CAP_BUTT | CAP_SQUARE | CAP_TRIANGULAR |
         CAP_ROUND | JOIN_NONE | JOIN_MITER | JOIN_MITER_BEVEL | JOIN_TRIANGULAR | JOIN_ROUND |
         MITER_LIMIT | DASHED_STROKE;
}

void HPGLWriter::beginDocument(const VectorPageGeometry&) { buffer += "IN;FT1;\n"; }

void HPGLWriter::beginPage(const VectorPageGeometry&, const std::vector<VectorPen>& pens) {
  sent = Sent();
  sent.dashPattern.change(0);  // IN leaves lines solid
  // One slot more than there are pens, so a pen number indexes directly: three pens need slots 0
  // to 3, and slot 0 belongs to the paper.
  sent.penWidths.resize(pens.size() + 1);
  // Without pens nothing is declared, and every stroke then counts as using an undeclared pen and
  // gets its own PW.
  if (pens.empty()) return;
  buffer += "NP";
  appendInt(buffer, static_cast<long long>(pens.size() + 1));
  buffer += ";\n";
  for (std::size_t i = 0; i < pens.size(); ++i) {
    const VectorPen& p = pens[i];
    buffer += "PC";
    appendInt(buffer, static_cast<long long>(i + 1));
    for (float c : {p.color[0], p.color[1], p.color[2]}) {
      buffer += ',';
      appendInt(buffer, component(c));
    }
    double width = quantisedWidth(p.width);
    // Records the declared width, so a line of its pen's own width needs no PW later.
    sent.penWidths[i + 1].change(width);
    buffer += ";PW";
    appendNumber(buffer, width, 3);
    buffer += ',';
    appendInt(buffer, static_cast<long long>(i + 1));
    buffer += ";\n";
  }
}

void HPGLWriter::selectPen(int number) {
  if (!sent.pen.change(number)) return;
  // An open PE has to be terminated first, or the letters of PU and SP would be read as encoded
  // coordinates.
  endEncoded();
  buffer += "PU;SP";
  appendInt(buffer, number);
  buffer += ";\n";
}

// Millimetres become units of 1/40 mm, so 10.5 mm gives 420. Clamping to half the int range keeps
// the difference of any two coordinates within an int, which matters for the relative moves of PE.
VectorGridPoint HPGLWriter::toGrid(const SbVec2f& point) {
  return VectorGridPoint{VectorNumbers::roundClamped(point[0] * 40.0, INT_MIN / 2, INT_MAX / 2),
                         VectorNumbers::roundClamped(point[1] * 40.0, INT_MIN / 2, INT_MAX / 2)};
}

void HPGLWriter::addPoint(const VectorGridPoint& point) {
  appendInt(buffer, point.x);
  buffer += ',';
  appendInt(buffer, point.y);
}

// Needs at least one point. The pen goes to the first corner before PM0, which makes that corner
// the polygon's start; PM2 closes the outline. The corners (0,0), (40,0), (0,40) give
// PU0,0;PM0;PD40,0,0,40;PM2; and the caller adds FP or EP.
void HPGLWriter::addPolygon(const std::vector<VectorGridPoint>& points) {
  buffer += "PU";
  addPoint(points[0]);
  buffer += ";PM0;PD";
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (i > 1) buffer += ',';
    addPoint(points[i]);
  }
  buffer += ";PM2;";
}

void HPGLWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor&, int number) {
  VectorGrid::round(points, true, toGrid, grid);
  if (!VectorGrid::hasArea(grid)) return;
  selectPen(number);
  // selectPen ends a PE only when the pen changes, so one left open by a line of the same pen is
  // ended here.
  endEncoded();
  if (polylineEncoding) {
    encodedFill(grid);
  } else {
    addPolygon(grid);
    buffer += "FP;\n";
  }
  flushIfLarge();
}

// Does nothing when no PE is open, so it can be called ahead of any other command without a test.
void HPGLWriter::endEncoded() {
  if (!encoding) return;
  buffer += ";\n";
  encoding = false;
}

void HPGLWriter::encodedLine(const std::vector<VectorGridPoint>& points) {
  using HpglPolylineEncoding::appendNumber;
  // A PE of many lines is ended now and then, for readers that read a
  // command into a buffer.
  if (encoding && buffer.size() - encodedStart > 4096) endEncoded();
  if (!encoding) {
    // The < lifts the pen and the = makes the next pair absolute, so a new PE does not depend on
    // where the pen was left.
    buffer += "PE<=";
    encodedStart = buffer.size();
    appendNumber(buffer, points[0].x);
    appendNumber(buffer, points[0].y);
    encoding = true;
  } else {
    // Within a running PE the start is reached relative to the end of the line before: from
    // (100,50) to (120,40) it puts 20 and -10.
    buffer += '<';
    appendNumber(buffer, points[0].x - encodedAt.x);
    appendNumber(buffer, points[0].y - encodedAt.y);
  }
  encodedAt = points[0];
  if (points.size() == 1) {  // a dot
    // A pen-down move of no length makes the dot; the pen-up move alone would leave no mark.
    appendNumber(buffer, 0);
    appendNumber(buffer, 0);
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    appendNumber(buffer, points[i].x - encodedAt.x);
    appendNumber(buffer, points[i].y - encodedAt.y);
    encodedAt = points[i];
  }
}

// Uses two PEs because PM0 has to stand between the first corner and the rest. The second has no
// flags, so its pairs are relative pen-down moves. Both are ended here, so encoding stays false
// and the next line starts with an absolute position.
void HPGLWriter::encodedFill(const std::vector<VectorGridPoint>& points) {
  using HpglPolylineEncoding::appendNumber;
  buffer += "PE<=";
  appendNumber(buffer, points[0].x);
  appendNumber(buffer, points[0].y);
  buffer += ";PM0;PE";
  for (std::size_t i = 1; i < points.size(); ++i) {
    appendNumber(buffer, points[i].x - points[i - 1].x);
    appendNumber(buffer, points[i].y - points[i - 1].y);
  }
  buffer += ";PM2;FP;\n";
}

void HPGLWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                                const VectorStroke& stroke) {
  VectorGrid::round(points, false, toGrid, grid);
  if (!VectorGrid::drawsLine(points, grid)) return;
  selectPen(stroke.pen);
  double width = quantisedWidth(stroke.width);
  // A pen beyond those declared has no width in force: it gets one each time.
  bool known = stroke.pen > 0 && stroke.pen < static_cast<int>(sent.penWidths.size());
  // The test of known comes first, so a pen number outside the vector never indexes it.
  if (!known || sent.penWidths[stroke.pen].change(width)) {
    endEncoded();
    buffer += "PW";
    appendNumber(buffer, width, 3);
    buffer += ',';
    appendInt(buffer, stroke.pen);
    buffer += ";\n";
  }
  // HP-GL/2 wants a miter limit of at least 1.
  double limit = std::round(std::max(1.0f, stroke.miterLimit) * 1000) / 1000;
  // The three caches are updated in separate statements; inside the condition, || would stop at
  // the first change and leave the others out of date.
  bool capChanged = sent.cap.change(hpglCap(stroke.cap));
  bool joinChanged = sent.join.change(hpglJoin(stroke.join));
  bool limitChanged = sent.miterLimit.change(limit);
  if (capChanged || joinChanged || limitChanged) {
    endEncoded();
    buffer += "LA1,";
    appendInt(buffer, hpglCap(stroke.cap));
    buffer += ",2,";
    appendInt(buffer, hpglJoin(stroke.join));
    buffer += ",3,";
    appendNumber(buffer, limit, 3);
    buffer += ";\n";
  }
  // Kept as whole thousandths of a millimetre so that comparing is exact: a dash of 2 and a gap of
  // 1 give 3000, a pattern of 3 mm.
  long long pattern = stroke.dash > 0 ? std::llround((stroke.dash + stroke.gap) * 1000.0) : 0;
  if (sent.dashPattern.change(pattern)) {
    endEncoded();
    if (pattern > 0) {
      // Pattern 2: a dash over half the pattern, its length in mm (mode 1).
      buffer += "LT2,";
      appendNumber(buffer, pattern / 1000.0, 3);
      buffer += ",1;\n";
    } else {
      buffer += "LT;\n";
    }
  }
  // A closed line that rounds to one or two points has no polygon to edge and is drawn as an open
  // line.
  if (closed && grid.size() > 2) {
    endEncoded();
    addPolygon(grid);
    buffer += "EP;\n";
  } else if (polylineEncoding) {
    encodedLine(grid);
  } else {
    buffer += "PU";
    addPoint(grid[0]);
    buffer += ";PD";
    if (grid.size() == 1) addPoint(grid[0]);  // a dot
    for (std::size_t i = 1; i < grid.size(); ++i) {
      if (i > 1) buffer += ',';
      addPoint(grid[i]);
    }
    buffer += ";\n";
  }
  flushIfLarge();
}

void HPGLWriter::endPage() {
  endEncoded();
  buffer += "PU;SP0;\n";
}

void HPGLWriter::endDocument() {
  output.write(buffer);
  buffer.clear();
}

void HPGLWriter::flushIfLarge() {
  if (buffer.size() < (1u << 16)) return;
  output.write(buffer);
  buffer.clear();
  // encodedStart is an offset into the buffer just emptied. Left as it was, the unsigned
  // subtraction in encodedLine could wrap round and end the PE too early. An open PE simply
  // continues in the next chunk.
  encodedStart = 0;
}

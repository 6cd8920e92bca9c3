// HPGLWriter: pens, polygon mode fills, edged closed lines and LA line attributes in plotter units.
#include "vectorize/HPGLWriter.h"

#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

using VectorNumbers::appendInt;
using VectorNumbers::appendNumber;

namespace {

constexpr int maxPens = 255;

int component(float value) {
  return static_cast<int>(VectorNumbers::roundClamped(value * 255.0, 0, 255));
}

// LA kinds: 1 line ends (1 butt, 2 square, 3 triangular, 4 round), 2 joins
// (1 mitered, 2 mitered/beveled, 3 triangular, 4 round, 5 beveled, 6 none),
// 3 miter limit.
int hpglCap(VectorLineCap cap) { return static_cast<int>(cap) + 1; }

int hpglJoin(VectorLineJoin join) {
  return join == VectorLineJoin::None ? 6 : static_cast<int>(join);
}

double quantisedWidth(float width) { return std::round(std::max(0.0f, width) * 1000) / 1000; }

}  // namespace

HPGLWriter::HPGLWriter(SoVectorOutput& output) : output(output) {}

unsigned HPGLWriter::getCapabilities() const {
  using namespace VectorCapabilities;
  return FILL_POLYGON | STROKE_WIDTH | CLOSED_STROKE | CAP_BUTT | CAP_SQUARE | CAP_TRIANGULAR |
         CAP_ROUND | JOIN_NONE | JOIN_MITER | JOIN_MITER_BEVEL | JOIN_TRIANGULAR | JOIN_ROUND |
         MITER_LIMIT;
}

void HPGLWriter::beginDocument(const VectorPageGeometry&) {}

void HPGLWriter::beginPage(const VectorPageGeometry&, const std::vector<VectorPen>& tablePens) {
  sent = Sent();
  pens.clear();
  fromTable = !tablePens.empty();
  for (const VectorPen& pen : tablePens) {
    if (static_cast<int>(pens.size()) == maxPens) break;
    pens.push_back(Pen{component(pen.color[0]), component(pen.color[1]), component(pen.color[2]),
                       quantisedWidth(pen.width), quantisedWidth(pen.width), true});
  }
}

int HPGLWriter::penFor(const SbColor& color, int tablePen) {
  if (fromTable) return std::clamp(tablePen, 1, static_cast<int>(pens.size()));
  int r = component(color[0]), g = component(color[1]), b = component(color[2]);
  int nearest = 0;
  long best = LONG_MAX;
  for (int i = 0; i < static_cast<int>(pens.size()); ++i) {
    long dr = pens[i].red - r, dg = pens[i].green - g, db = pens[i].blue - b;
    long distance = dr * dr + dg * dg + db * db;
    if (distance == 0) return i + 1;
    if (distance < best) {
      best = distance;
      nearest = i + 1;
    }
  }
  if (static_cast<int>(pens.size()) < maxPens) {
    pens.push_back(Pen{r, g, b, 0, 0, false});
    return static_cast<int>(pens.size());
  }
  return nearest;
}

void HPGLWriter::selectPen(int pen) {
  if (!sent.pen.change(pen)) return;
  body += "PU;SP";
  appendInt(body, pen);
  body += ";\n";
}

void HPGLWriter::addPoint(const SbVec2f& point) {
  appendInt(body, VectorNumbers::roundClamped(point[0] * 40.0, INT_MIN / 2, INT_MAX / 2));
  body += ',';
  appendInt(body, VectorNumbers::roundClamped(point[1] * 40.0, INT_MIN / 2, INT_MAX / 2));
}

void HPGLWriter::addPolygon(const std::vector<SbVec2f>& points) {
  body += "PU";
  addPoint(points[0]);
  body += ";PM0;PD";
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (i > 1) body += ',';
    addPoint(points[i]);
  }
  body += ";PM2;";
}

void HPGLWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) {
  if (points.size() < 3) return;
  selectPen(penFor(color, pen));
  addPolygon(points);
  body += "FP;\n";
}

void HPGLWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                                const VectorStroke& stroke) {
  int pen = penFor(stroke.color, stroke.pen);
  selectPen(pen);
  Pen& current = pens[pen - 1];
  double width = quantisedWidth(stroke.width);
  if (!current.widthKnown) {
    // The pen's first width goes into the declarations at the top.
    current.declaredWidth = current.width = width;
    current.widthKnown = true;
  } else if (current.width != width) {
    current.width = width;
    body += "PW";
    appendNumber(body, width, 3);
    body += ',';
    appendInt(body, pen);
    body += ";\n";
  }
  // HP-GL/2 wants a miter limit of at least 1.
  double limit = std::round(std::max(1.0f, stroke.miterLimit) * 1000) / 1000;
  bool capChanged = sent.cap.change(hpglCap(stroke.cap));
  bool joinChanged = sent.join.change(hpglJoin(stroke.join));
  bool limitChanged = sent.miterLimit.change(limit);
  if (capChanged || joinChanged || limitChanged) {
    body += "LA1,";
    appendInt(body, hpglCap(stroke.cap));
    body += ",2,";
    appendInt(body, hpglJoin(stroke.join));
    body += ",3,";
    appendNumber(body, limit, 3);
    body += ";\n";
  }
  if (closed && points.size() > 2) {
    addPolygon(points);
    body += "EP;\n";
    return;
  }
  body += "PU";
  addPoint(points[0]);
  body += ";PD";
  if (points.size() == 1) addPoint(points[0]);  // a dot
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (i > 1) body += ',';
    addPoint(points[i]);
  }
  body += ";\n";
}

void HPGLWriter::endPage() { body += "PU;SP0;\n"; }

void HPGLWriter::endDocument() {
  std::string head = "IN;FT1;\n";
  if (!pens.empty()) {
    head += "NP";
    appendInt(head, static_cast<long long>(pens.size()));
    head += ";\n";
  }
  for (std::size_t i = 0; i < pens.size(); ++i) {
    const Pen& pen = pens[i];
    head += "PC";
    appendInt(head, static_cast<long long>(i + 1));
    for (int c : {pen.red, pen.green, pen.blue}) {
      head += ',';
      appendInt(head, c);
    }
    head += ";PW";
    // A pen the page never strokes with keeps its table width, or 0.
    appendNumber(head, pen.declaredWidth, 3);
    head += ',';
    appendInt(head, static_cast<long long>(i + 1));
    head += ";\n";
  }
  output.write(head);
  output.write(body);
  body.clear();
}

// RecordingWriter: the text form of each primitive.
#include "vectorize/RecordingWriter.h"

#include "vectorize/VectorNumbers.h"

namespace {

// The space goes in front of the number, so callers can chain words and numbers without tracking
// separators, and no line ends in a blank.
void add(std::string& line, double value) {
  line += ' ';
  VectorNumbers::appendNumber(line, value, 4);
}

void addColor(std::string& line, const SbColor& color) {
  line += " color";
  for (int i = 0; i < 3; ++i) add(line, color[i]);
}

void addPoints(std::string& line, const std::vector<SbVec2f>& points) {
  line += " points";
  for (const SbVec2f& p : points) {
    add(line, p[0]);
    // The second coordinate bypasses add, which would put a space after the comma: the point (1,
    // 2.5) is logged as 1,2.5.
    line += ',';
    VectorNumbers::appendNumber(line, p[1], 4);
  }
}

}  // namespace

// Keeps a reference to the caller's log, which must outlive the writer. The capabilities and the
// pen count are handed back by the getters; the drawing methods don't check primitives against
// them.
RecordingWriter::RecordingWriter(std::vector<std::string>& log, unsigned capabilities, int pens)
    : log(log), capabilities(capabilities), penCount(pens) {}

unsigned RecordingWriter::getCapabilities() const { return capabilities; }

int RecordingWriter::getPenCount() const { return penCount; }

void RecordingWriter::beginDocument(const VectorPageGeometry& page) {
  std::string line = "beginDocument paper";
  add(line, page.paperLeft);
  add(line, page.paperBottom);
  add(line, page.paperRight);
  add(line, page.paperTop);
  log.push_back(line);
}

void RecordingWriter::beginPage(const VectorPageGeometry& page,
                                const std::vector<VectorPen>& pens) {
  std::string line = "beginPage area";
  add(line, page.areaLeft);
  add(line, page.areaBottom);
  add(line, page.areaWidth);
  add(line, page.areaHeight);
  line += page.landscape ? " landscape" : " portrait";
  line += " nominal";
  add(line, page.nominalWidth);
  line += " pens";
  add(line, static_cast<double>(pens.size()));
  log.push_back(line);
  for (std::size_t i = 0; i < pens.size(); ++i) {
    line = "pen";
    // Pens are numbered from 1, so the 0 that fillPolygons logs for a batch without pens matches
    // none of these lines.
    add(line, static_cast<double>(i + 1));
    addColor(line, pens[i].color);
    line += " width";
    add(line, pens[i].width);
    log.push_back(line);
  }
}

void RecordingWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color,
                                  int pen) {
  fill(points, color, 1, pen);
}

// Splits the batch into one fill line per polygon, so the log doesn't tell a batch from single
// fillPolygon calls. Polygon i owns the points from begin(i) up to, not including, ends[i]. The
// alphas and pens may be empty, which stands for opaque and pen 0 throughout.
void RecordingWriter::fillPolygons(const VectorFillBatch& batch) {
  std::vector<SbVec2f> polygon;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    polygon.assign(batch.points.begin() + batch.begin(i), batch.points.begin() + batch.ends[i]);
    fill(polygon, batch.colors[i], batch.alphas.empty() ? 1 : batch.alphas[i],
         batch.pens.empty() ? 0 : batch.pens[i]);
  }
}

void RecordingWriter::fill(const std::vector<SbVec2f>& points, const SbColor& color, float alpha,
                           int pen) {
  std::string line = "fill";
  addColor(line, color);
  if (alpha < 1) {
    line += " alpha";
    add(line, alpha);
  }
  line += " pen";
  add(line, pen);
  addPoints(line, points);
  log.push_back(line);
}

void RecordingWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                                     const VectorStroke& stroke) {
  std::string line = closed ? "stroke closed" : "stroke open";
  addColor(line, stroke.color);
  line += " width";
  add(line, stroke.width);
  line += " cap";
  // Cap and join are logged as the numbers of their enumerators, so reordering those enums changes
  // the recorded text.
  add(line, static_cast<int>(stroke.cap));
  line += " join";
  add(line, static_cast<int>(stroke.join));
  line += " miter";
  add(line, stroke.miterLimit);
  line += " pen";
  add(line, stroke.pen);
  addPoints(line, points);
  log.push_back(line);
}

void RecordingWriter::endPage() { log.push_back("endPage"); }

void RecordingWriter::endDocument() { log.push_back("endDocument"); }

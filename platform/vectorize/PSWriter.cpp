// PSWriter: DSC/EPS header, prolog, and the encoding of fills and strokes in 1/100 mm.
#include "vectorize/PSWriter.h"

#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

using VectorNumbers::appendInt;
using VectorNumbers::appendNumber;

namespace {

constexpr double pointsPerMillimetre = 72.0 / 25.4;

int psCap(VectorLineCap cap) {
  switch (cap) {
    case VectorLineCap::Butt: return 0;
    case VectorLineCap::Round: return 1;
    case VectorLineCap::Square: return 2;
    case VectorLineCap::Triangular: return 1;  // nearest native: round
  }
  return 0;
}

int psJoin(VectorLineJoin join) {
  switch (join) {
    case VectorLineJoin::Miter: return 0;       // nearest native: PostScript bevels past the limit
    case VectorLineJoin::MiterBevel: return 0;
    case VectorLineJoin::Round: return 1;
    case VectorLineJoin::Triangular: return 2;  // nearest native: bevel
    case VectorLineJoin::None: return 2;        // nearest native: bevel
  }
  return 0;
}

// A DSC text value: printable ASCII only.
std::string dscText(const char* text) {
  std::string result;
  for (const char* c = text; *c; ++c)
    result += (*c >= 32 && *c < 127) ? *c : '?';
  return result;
}

}  // namespace

PSWriter::PSWriter(SoVectorOutput& output, bool colored) : output(output), colored(colored) {}

unsigned PSWriter::getCapabilities() const {
  using namespace VectorCapabilities;
  return FILL_POLYGON | STROKE_WIDTH | CLOSED_STROKE | CAP_BUTT | CAP_SQUARE | CAP_ROUND |
         JOIN_MITER_BEVEL | JOIN_ROUND | MITER_LIMIT | OVERPAINT;
}

void PSWriter::beginDocument(const VectorPageGeometry& page) {
  double left = page.areaLeft * pointsPerMillimetre;
  double bottom = page.areaBottom * pointsPerMillimetre;
  double right = page.areaRight() * pointsPerMillimetre;
  double top = page.areaTop() * pointsPerMillimetre;
  // Rounded outwards, with a hair of slack so that exact integers stay put.
  auto down = [](double v) { return static_cast<long long>(std::floor(v + 1e-6)); };
  auto up = [](double v) { return static_cast<long long>(std::ceil(v - 1e-6)); };
  buffer += "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: ";
  appendInt(buffer, down(left));
  buffer += ' ';
  appendInt(buffer, down(bottom));
  buffer += ' ';
  appendInt(buffer, up(right));
  buffer += ' ';
  appendInt(buffer, up(top));
  buffer += "\n%%HiResBoundingBox: ";
  const double box[4] = {left, bottom, right, top};
  for (int i = 0; i < 4; ++i) {
    appendNumber(buffer, box[i], 4);
    buffer += i == 3 ? '\n' : ' ';
  }
  buffer += "%%Creator: PrintMonitors vectorize\n%%Title: ";
  buffer += dscText(output.getFileName());
  buffer +=
      "\n%%Pages: 1\n%%LanguageLevel: 1\n%%DocumentData: Clean7Bit\n%%EndComments\n"
      "%%BeginProlog\n"
      "/PMdict 12 dict def PMdict begin\n"
      "/M/moveto load def/L/lineto load def/Z/closepath load def/F/fill load def"
      "/S/stroke load def\n"
      "/C/setrgbcolor load def/G/setgray load def/W/setlinewidth load def\n"
      "/LC/setlinecap load def/LJ/setlinejoin load def/ML/setmiterlimit load def\n"
      "end\n%%EndProlog\n";
}

void PSWriter::beginPage(const VectorPageGeometry&) {
  state.reset();
  buffer +=
      "%%Page: 1 1\n%%BeginPageSetup\n/PMsave save def\nPMdict begin\n"
      "0.0283464567 dup scale\n%%EndPageSetup\n";
  lineStart = buffer.size();
}

void PSWriter::setColor(const SbColor& color) {
  if (!colored) {
    double grey = 0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2];
    SbColor quantised(static_cast<float>(std::round(grey * 10000) / 10000), 0, 0);
    if (!state.changeColor(quantised)) return;
    appendNumber(buffer, quantised[0], 4);
    buffer += " G\n";
    return;
  }
  SbColor quantised;
  for (int i = 0; i < 3; ++i) quantised[i] = static_cast<float>(std::round(color[i] * 10000) / 10000);
  if (!state.changeColor(quantised)) return;
  for (int i = 0; i < 3; ++i) {
    appendNumber(buffer, quantised[i], 4);
    buffer += ' ';
  }
  buffer += "C\n";
}

void PSWriter::addCoordinate(float millimetres) {
  appendInt(buffer, VectorNumbers::roundClamped(millimetres * 100.0, INT_MIN / 2, INT_MAX / 2));
}

void PSWriter::endLine() {
  buffer += '\n';
  lineStart = buffer.size();
}

void PSWriter::addPath(const std::vector<SbVec2f>& points) {
  lineStart = buffer.size();
  for (std::size_t i = 0; i < points.size(); ++i) {
    addCoordinate(points[i][0]);
    buffer += ' ';
    addCoordinate(points[i][1]);
    buffer += i == 0 ? " M" : " L";
    // DSC keeps lines under 256 characters.
    if (buffer.size() - lineStart > 200)
      endLine();
    else
      buffer += ' ';
  }
}

void PSWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int) {
  setColor(color);
  addPath(points);
  buffer += "F\n";
  flushIfLarge();
}

void PSWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                              const VectorStroke& stroke) {
  setColor(stroke.color);
  double width = std::round(std::max(0.0f, stroke.width) * 100.0 * 100) / 100;  // 1/100 mm
  if (state.changeWidth(width)) {
    appendNumber(buffer, width, 2);
    buffer += " W\n";
  }
  int cap = psCap(stroke.cap);
  if (state.changeCap(static_cast<VectorLineCap>(cap))) {
    appendInt(buffer, cap);
    buffer += " LC\n";
  }
  int join = psJoin(stroke.join);
  if (state.changeJoin(static_cast<VectorLineJoin>(join))) {
    appendInt(buffer, join);
    buffer += " LJ\n";
  }
  // PostScript refuses a miter limit below 1.
  double limit = std::round(std::max(1.0f, stroke.miterLimit) * 1000) / 1000;
  if (join == 0 && state.changeMiterLimit(limit)) {
    appendNumber(buffer, limit, 3);
    buffer += " ML\n";
  }
  addPath(points);
  buffer += closed ? "Z S\n" : "S\n";
  flushIfLarge();
}

void PSWriter::endPage() {
  buffer += "end PMsave restore\nshowpage\n%%PageTrailer\n";
}

void PSWriter::endDocument() {
  buffer += "%%Trailer\n%%EOF\n";
  output.write(buffer);
  buffer.clear();
}

void PSWriter::flushIfLarge() {
  if (buffer.size() < (1u << 16)) return;
  output.write(buffer);
  buffer.clear();
  lineStart = 0;
}

// PSWriter: DSC/EPS header, prolog, and the encoding of fills and strokes in 1/100 mm.
#include "vectorize/PSWriter.h"

#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorNumbers.h"
#include "vectorize/VectorPaperSize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

using VectorNumbers::appendInt;
using VectorNumbers::appendNumber;

namespace {

constexpr double pointsPerMillimetre = 72.0 / 25.4;

int psCap(VectorLineCap cap) {
  switch (cap) {
    case VectorLineCap::Butt: return 0;
    case VectorLineCap::Round: return 1;
    case VectorLineCap::Square: return 2;
    case VectorLineCap::Triangular: return 1;  // drawn as geometry; here only where no difference shows
  }
  return 0;
}

int psJoin(VectorLineJoin join) {
  switch (join) {
    case VectorLineJoin::Miter: return 0;       // drawn as geometry; here only where no difference shows
    case VectorLineJoin::MiterBevel: return 0;
    case VectorLineJoin::Round: return 1;
    case VectorLineJoin::Triangular: return 2;  // drawn as geometry; here only where no difference shows
    case VectorLineJoin::None: return 2;        // drawn as geometry; here only where no difference shows
  }
  return 0;
}

// ASCII85 (4 bytes as 5 characters from '!' to 'u', 'z' for four zeros)
// in lines of 75 characters. A line never starts with '%', so that no data
// line reads as a DSC comment: such a line starts with a space instead,
// which the decoder skips.
class Ascii85 {
public:
  explicit Ascii85(std::string& out) : out(out) {}

  void put(unsigned char byte) {
    tuple = tuple << 8 | byte;
    if (++count == 4) {
      if (tuple == 0) {
        character('z');
      } else {
        encode(5);
      }
      tuple = 0;
      count = 0;
    }
  }

  void finish() {
    if (count > 0) {
      int used = count;
      for (int i = count; i < 4; ++i) tuple <<= 8;
      encode(used + 1);
    }
    out += "~>\n";
  }

private:
  void encode(int characters) {
    char digits[5];
    std::uint32_t v = tuple;
    for (int i = 4; i >= 0; --i) {
      digits[i] = static_cast<char>('!' + v % 85);
      v /= 85;
    }
    // Within a line, and past its start where a '%' would want a space
    // before it, the digits go in at once.
    if (column > 0 && column + characters < 75) {
      out.append(digits, static_cast<std::size_t>(characters));
      column += characters;
      return;
    }
    for (int i = 0; i < characters; ++i) character(digits[i]);
  }

  void character(char c) {
    if (column == 0 && c == '%') {
      out += ' ';
      ++column;
    }
    out += c;
    if (++column >= 75) {
      out += '\n';
      column = 0;
    }
  }

  std::string& out;
  std::uint32_t tuple = 0;
  int count = 0;
  int column = 0;
};

// A signed integer as a zigzag varint: 7 bits a byte, low groups first, the
// top bit set on every byte but the last.
void putVarint(Ascii85& data, long long value) {
  unsigned long long z = value >= 0 ? static_cast<unsigned long long>(value) << 1
                                    : (static_cast<unsigned long long>(-(value + 1)) << 1) | 1;
  while (z >= 128) {
    data.put(static_cast<unsigned char>(z & 127) | 128);
    z >>= 7;
  }
  data.put(static_cast<unsigned char>(z));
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
         JOIN_MITER_BEVEL | JOIN_ROUND | MITER_LIMIT | OVERPAINT | DASHED_STROKE;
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
  // The sheet and the way it is to be viewed: a printer takes the sheet by
  // its size (and a known sheet by its name), a viewer turns a landscape
  // page upright. Comments only, so the file stays an EPS that can be placed.
  const double sheetWidth = page.paperRight - page.paperLeft;
  const double sheetHeight = page.paperTop - page.paperBottom;
  const VectorPaperSize* sheet = VectorPaperSize::match(sheetWidth, sheetHeight);
  const char* media = sheet ? sheet->name : "Custom";
  buffer += "%%DocumentMedia: ";
  buffer += media;
  buffer += ' ';
  appendInt(buffer, std::llround(sheetWidth * pointsPerMillimetre));
  buffer += ' ';
  appendInt(buffer, std::llround(sheetHeight * pointsPerMillimetre));
  buffer += " 0 () ()\n%%Orientation: ";
  buffer += page.landscape ? "Landscape" : "Portrait";
  buffer += '\n';
  buffer += "%%Creator: PrintMonitors vectorize\n%%Title: ";
  buffer += dscText(output.getFileName());
  buffer +=
      "\n%%Pages: 1\n%%LanguageLevel: 2\n%%DocumentData: Clean7Bit\n%%EndComments\n";
  buffer += "%%BeginDefaults\n%%PageMedia: ";
  buffer += media;
  buffer +=
      "\n%%EndDefaults\n"
      "%%BeginProlog\n"
      "/PMdict 24 dict def PMdict begin\n"
      "/M/moveto load def/L/lineto load def/Z/closepath load def/F/fill load def"
      "/S/stroke load def\n"
      "/C/setrgbcolor load def/G/setgray load def/W/setlinewidth load def\n"
      "/LC/setlinecap load def/LJ/setlinejoin load def/ML/setmiterlimit load def\n"
      // The batch of filled polygons, read by D from the ASCII85 data that
      // follows it: V reads a zigzag varint, K a colour, P one polygon.
      "/V{0 1{f read pop dup 127 and 2 index mul 4 -1 roll add 3 1 roll 128 lt{exit}if\n"
      "128 mul}loop pop dup 1 and 1 eq{1 add 2 idiv neg}{2 idiv}ifelse}bind def\n";
  buffer += colored ? "/K{f read pop 255 div f read pop 255 div f read pop 255 div C}bind def\n"
                    : "/K{f read pop 255 div G}bind def\n";
  buffer +=
      "/P{/X X V add def/Y Y V add def X Y M X Y 3 -1 roll 1 sub{exch V add exch V add\n"
      "2 copy L}repeat pop pop F}bind def\n"
      "/D{/f currentfile/ASCII85Decode filter def/X 0 def/Y 0 def\n"
      "{f read not{exit}if dup 128 ge{128 sub K}if dup 127 eq{pop V}if P}loop}bind def\n"
      "end\n%%EndProlog\n";
}

void PSWriter::beginPage(const VectorPageGeometry&, const std::vector<VectorPen>&) {
  sent = Sent();
  sent.dash.change({0, 0});  // a page starts solid
  buffer +=
      "%%Page: 1 1\n%%BeginPageSetup\n/PMsave save def\nPMdict begin\n"
      "0.0283464567 dup scale\n%%EndPageSetup\n";
  lineStart = buffer.size();
}

void PSWriter::setColor(const SbColor& color) {
  if (!colored) {
    double grey = 0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2];
    SbColor quantised(static_cast<float>(std::round(grey * 10000) / 10000), 0, 0);
    if (!sent.color.change(quantised)) return;
    appendNumber(buffer, quantised[0], 4);
    buffer += " G\n";
    return;
  }
  SbColor quantised;
  for (int i = 0; i < 3; ++i) quantised[i] = static_cast<float>(std::round(color[i] * 10000) / 10000);
  if (!sent.color.change(quantised)) return;
  for (int i = 0; i < 3; ++i) {
    appendNumber(buffer, quantised[i], 4);
    buffer += ' ';
  }
  buffer += "C\n";
}

VectorGridPoint PSWriter::toGrid(const SbVec2f& point) {
  auto unit = [](float millimetres) {
    return VectorNumbers::roundClamped(millimetres * 100.0, INT_MIN / 4, INT_MAX / 4);
  };
  return VectorGridPoint{unit(point[0]), unit(point[1])};
}

void PSWriter::endLine() {
  buffer += '\n';
  lineStart = buffer.size();
}

void PSWriter::addPath(const std::vector<VectorGridPoint>& points) {
  lineStart = buffer.size();
  for (std::size_t i = 0; i < points.size(); ++i) {
    appendInt(buffer, points[i].x);
    buffer += ' ';
    appendInt(buffer, points[i].y);
    buffer += i == 0 ? " M" : " L";
    // DSC keeps lines under 256 characters.
    if (buffer.size() - lineStart > 200)
      endLine();
    else
      buffer += ' ';
  }
}

void PSWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int) {
  VectorGrid::round(points, true, toGrid, grid);
  if (!VectorGrid::hasArea(grid)) return;
  setColor(color);
  addPath(grid);
  buffer += "F\n";
  flushIfLarge();
}

void PSWriter::fillPolygons(const VectorFillBatch& batch) {
  // Each polygon is a record: a header byte (bit 7: a colour follows, one
  // grey byte or three RGB bytes; bits 0-6: the number of corners, 127 when
  // the number follows as a varint), then its first corner relative to the
  // first corner of the polygon before, then each further corner relative
  // to the one before, all as zigzag varints in 1/100 mm. A face of a fine
  // mesh takes a dozen bytes this way.
  buffer += "D\n";
  lineStart = buffer.size();
  Ascii85 data(buffer);
  long long firstX = 0, firstY = 0;
  int last[3] = {-1, -1, -1};
  std::vector<SbVec2f> corners;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    std::uint32_t begin = batch.begin(i), end = batch.ends[i];
    corners.assign(batch.points.begin() + begin, batch.points.begin() + end);
    VectorGrid::round(corners, true, toGrid, grid);
    if (!VectorGrid::hasArea(grid)) continue;
    const SbColor& color = batch.colors[i];
    int level[3];
    if (colored) {
      for (int k = 0; k < 3; ++k)
        level[k] = static_cast<int>(VectorNumbers::roundClamped(color[k] * 255.0, 0, 255));
    } else {
      double grey = 0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2];
      level[0] = static_cast<int>(VectorNumbers::roundClamped(grey * 255.0, 0, 255));
      level[1] = level[2] = 0;
    }
    bool newColor = level[0] != last[0] || level[1] != last[1] || level[2] != last[2];
    std::size_t count = grid.size();
    data.put(static_cast<unsigned char>((newColor ? 128 : 0) | (count < 127 ? count : 127)));
    if (newColor) {
      for (int k = 0; k < (colored ? 3 : 1); ++k) {
        data.put(static_cast<unsigned char>(level[k]));
        last[k] = level[k];
      }
    }
    if (count >= 127) putVarint(data, static_cast<long long>(count));
    long long x = grid[0].x, y = grid[0].y;
    putVarint(data, x - firstX);
    putVarint(data, y - firstY);
    firstX = x;
    firstY = y;
    for (std::size_t k = 1; k < count; ++k) {
      putVarint(data, grid[k].x - x);
      putVarint(data, grid[k].y - y);
      x = grid[k].x;
      y = grid[k].y;
    }
    if (buffer.size() >= (1u << 16)) {
      output.write(buffer);
      buffer.clear();
    }
  }
  data.finish();
  lineStart = buffer.size();
  if (last[0] >= 0) {
    // The colour the data left in force, quantised as setColor compares it.
    auto quantised = [](int level) {
      return static_cast<float>(std::round(level / 255.0 * 10000) / 10000);
    };
    sent.color.change(colored ? SbColor(quantised(last[0]), quantised(last[1]), quantised(last[2]))
                              : SbColor(quantised(last[0]), 0, 0));
  }
  flushIfLarge();
}

void PSWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                              const VectorStroke& stroke) {
  VectorGrid::round(points, false, toGrid, grid);
  if (!VectorGrid::drawsLine(points, grid)) return;
  setColor(stroke.color);
  double width = std::round(std::max(0.0f, stroke.width) * 100.0 * 100) / 100;  // 1/100 mm
  if (sent.width.change(width)) {
    appendNumber(buffer, width, 2);
    buffer += " W\n";
  }
  int cap = psCap(stroke.cap);
  if (sent.cap.change(cap)) {
    appendInt(buffer, cap);
    buffer += " LC\n";
  }
  int join = psJoin(stroke.join);
  if (sent.join.change(join)) {
    appendInt(buffer, join);
    buffer += " LJ\n";
  }
  // PostScript refuses a miter limit below 1.
  double limit = std::round(std::max(1.0f, stroke.miterLimit) * 1000) / 1000;
  if (join == 0 && sent.miterLimit.change(limit)) {
    appendNumber(buffer, limit, 3);
    buffer += " ML\n";
  }
  std::pair<double, double> dash(0, 0);
  if (stroke.dash > 0 && stroke.gap > 0)
    dash = {std::round(stroke.dash * 100.0 * 100) / 100, std::round(stroke.gap * 100.0 * 100) / 100};
  if (sent.dash.change(dash)) {
    if (dash.first > 0) {
      buffer += '[';
      appendNumber(buffer, dash.first, 2);
      buffer += ' ';
      appendNumber(buffer, dash.second, 2);
      buffer += "] 0 setdash\n";
    } else {
      buffer += "[] 0 setdash\n";
    }
  }
  // A dot asked for is a line from its point to itself.
  if (grid.size() == 1) grid.push_back(grid[0]);
  addPath(grid);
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

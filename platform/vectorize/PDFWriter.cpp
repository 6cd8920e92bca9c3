// PDFWriter: the file's objects, the cross-reference table, the content stream's operators and the palettes.
#include "vectorize/PDFWriter.h"

#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorFillOrder.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorNumbers.h"
#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

using VectorNumbers::appendInt;
using VectorNumbers::appendNumber;

namespace {

constexpr double pointsPerMillimetre = 72.0 / 25.4;
constexpr double unitsPerMillimetre = 100;

// The level k / 255 in the fewest decimals that give k back whether a
// reader rounds v x 255 or cuts it off (Ghostscript does): the shortest
// number a little above k / 255 and below (k + 1/2) / 255 (0, 1, .5, .502
// ...). Three decimals always find one, since 1/255 is over twice 0.001.
struct LevelText {
  char text[4];
  std::size_t size;
};
const std::array<LevelText, 256>& levelTexts() {
  static const std::array<LevelText, 256> texts = [] {
    std::array<LevelText, 256> t{};
    t[0] = {{'0'}, 1};
    t[255] = {{'1'}, 1};
    for (int k = 1; k < 255; ++k) {
      const double low = k / 255.0 + 1e-4, high = (k + 0.5) / 255 - 1e-4;
      for (int decimals = 1, scale = 10; decimals <= 3; ++decimals, scale *= 10) {
        long long digits = static_cast<long long>(std::ceil(low * scale));
        if (digits > high * scale) continue;
        LevelText& level = t[k];
        level.text[level.size++] = '.';
        for (long long place = scale / 10; place > 0 && digits > 0; place /= 10) {
          level.text[level.size++] = static_cast<char>('0' + digits / place);
          digits %= place;
        }
        break;
      }
    }
    return t;
  }();
  return texts;
}

int pdfCap(VectorLineCap cap) {
  switch (cap) {
    case VectorLineCap::Butt:
      return 0;
    case VectorLineCap::Round:
      return 1;
    case VectorLineCap::Square:
      return 2;
    case VectorLineCap::Triangular:
      return 1;  // drawn as geometry; here only where no difference shows
  }
  return 0;
}

int pdfJoin(VectorLineJoin join) {
  switch (join) {
    case VectorLineJoin::Miter:
      return 0;  // drawn as geometry; here only where no difference shows
    case VectorLineJoin::MiterBevel:
      return 0;
    case VectorLineJoin::Round:
      return 1;
    case VectorLineJoin::Triangular:
      return 2;  // drawn as geometry; here only where no difference shows
    case VectorLineJoin::None:
      return 2;  // drawn as geometry; here only where no difference shows
  }
  return 0;
}

long long unitsOf(float millimetres) {
  return VectorNumbers::roundClamped(millimetres * unitsPerMillimetre, INT_MIN / 2, INT_MAX / 2);
}

// A PDF text string: literal when it is printable ASCII, else UTF-16BE
// (from UTF-8; a byte that is no UTF-8 becomes U+FFFD) in hexadecimal.
std::string pdfText(const std::string& text) {
  bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
  if (plain) {
    std::string out = "(";
    for (char c : text) {
      if (c == '(' || c == ')' || c == '\\') out += '\\';
      out += c;
    }
    return out + ")";
  }
  std::string out = "<FEFF";
  auto hex16 = [&](unsigned v) {
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 15];
  };
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned code = 0xFFFD;
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    if (valid) {
      code = length == 1 ? c : c & (0x7F >> length);
      for (int k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6) != 2) valid = false;
        code = code << 6 | (next & 0x3F);
      }
    }
    if (!valid) {
      code = 0xFFFD;
      length = 1;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      hex16(0xD800 + (code >> 10));
      hex16(0xDC00 + (code & 0x3FF));
    } else {
      hex16(code);
    }
    i += static_cast<std::size_t>(length);
  }
  return out + ">";
}

// The numbers 00 to 99, two digits each.
constexpr std::array<char, 200> twoDigits = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes v in decimal at at; returns the end. At most 20 characters. Two
// digits at a time: this runs for both numbers of every corner.
char* putInt(char* at, long long v) {
  unsigned long long u = v < 0 ? 0ull - static_cast<unsigned long long>(v) : v;
  if (v < 0) *at++ = '-';
  if (u < 10) {
    *at++ = static_cast<char>('0' + u);
    return at;
  }
  int n = 2;
  for (unsigned long long rest = u / 100; rest != 0; rest /= 10) ++n;
  char* end = at + n;
  char* out = end;
  while (u >= 100) {
    const auto pair = static_cast<std::size_t>(u % 100) * 2;
    u /= 100;
    *--out = twoDigits[pair + 1];
    *--out = twoDigits[pair];
  }
  if (u >= 10) {
    *--out = twoDigits[u * 2 + 1];
    *--out = twoDigits[u * 2];
  } else {
    *--out = static_cast<char>('0' + u);
  }
  return end;
}

// A point in points from millimetres, to the 1/10000 pt.
void appendPoints(std::string& out, double millimetres) {
  appendNumber(out, millimetres * pointsPerMillimetre, 4);
}

}  // namespace

PDFWriter::PDFWriter(SoVectorOutput& output, bool colored, bool compressed)
    : output(output), colored(colored), compressed(compressed) {}

PDFWriter::~PDFWriter() = default;

unsigned PDFWriter::getCapabilities() const {
  using namespace VectorCapabilities;
  return FILL_POLYGON | STROKE_WIDTH | CLOSED_STROKE | CAP_BUTT | CAP_SQUARE | CAP_ROUND |
         JOIN_MITER_BEVEL | JOIN_ROUND | MITER_LIMIT | OVERPAINT | ALPHA;
}

void PDFWriter::put(std::string_view text) {
  output.write(text);
  offset += text.size();
}

void PDFWriter::beginObject(int number) {
  objectOffsets[number] = offset;
  std::string text;
  appendInt(text, number);
  put(text + " 0 obj\n");
}

void PDFWriter::beginDocument(const VectorPageGeometry& page) {
  // The comment of bytes above 127 marks the file as binary for programs
  // that move files.
  put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  beginObject(1);
  put("<</Type/Catalog/Pages 2 0 R>>\nendobj\n");
  beginObject(2);
  put("<</Type/Pages/Kids[3 0 R]/Count 1>>\nendobj\n");
  beginObject(3);
  std::string box = "<</Type/Page/Parent 2 0 R/MediaBox[";
  appendPoints(box, page.paperLeft);
  box += ' ';
  appendPoints(box, page.paperBottom);
  box += ' ';
  appendPoints(box, page.paperRight);
  box += ' ';
  appendPoints(box, page.paperTop);
  box += "]/Resources 7 0 R/Contents 4 0 R>>\nendobj\n";
  put(box);
}

void PDFWriter::beginPage(const VectorPageGeometry&, const std::vector<VectorPen>&) {
  beginObject(4);
  put(compressed ? "<</Length 5 0 R/Filter/FlateDecode>>\nstream\n"
                 : "<</Length 5 0 R>>\nstream\n");
  streamStart = offset;
  // Level 4, the first with lazy matching: the text of a fine mesh runs to
  // megabytes, and this finds the corners neighbours share for a sixth less
  // than level 1 at a little more time, in the background; the higher
  // levels take twice as long for a few per cent. Half its hash chains and
  // a longer lazy look: a seventh less time for half a per cent more.
  if (compressed) {
    deflater = std::make_unique<VectorDeflater>(output, VectorDeflater::ZLIB, 4);
    deflater->tune(4, 8, 16, 8);
  }
  sent = Sent();
  // PDF's initial state, which needs no operator: black, caps and joins 0,
  // miter limit 10.
  sent.fill.change(0);
  sent.stroke.change(0);
  sent.cap.change(0);
  sent.join.change(0);
  sent.miterLimit.change(10);
  sent.alpha.change(255);
  // 72 / 2540: user space in 1/100 mm.
  buffer += "0.0283464567 0 0 0.0283464567 0 0 cm\n";
}

std::uint32_t PDFWriter::levelsOf(const SbColor& color) const {
  // Rounded to the nearest level, inline: this runs for every face.
  auto level = [](double v) {
    v = v * 255 + 0.5;
    return v >= 255 ? 255u : v >= 0 ? static_cast<std::uint32_t>(v) : 0u;
  };
  if (!colored) {
    std::uint32_t grey = level(0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2]);
    return grey << 16 | grey << 8 | grey;
  }
  return level(color[0]) << 16 | level(color[1]) << 8 | level(color[2]);
}

void PDFWriter::writeColor(std::uint32_t levels, bool stroking) {
  const auto& texts = levelTexts();
  auto add = [&](std::uint32_t level) { buffer.append(texts[level].text, texts[level].size); };
  if (!colored) {
    add(levels & 255);
    buffer += stroking ? " G\n" : " g\n";
    return;
  }
  add(levels >> 16);
  buffer += ' ';
  add((levels >> 8) & 255);
  buffer += ' ';
  add(levels & 255);
  buffer += stroking ? " RG\n" : " rg\n";
}

void PDFWriter::setFillColor(std::uint32_t levels) {
  if (!sent.fill.change(levels)) return;
  endFill();
  writeColor(levels, false);
  sent.fillSpace = 0;
}

void PDFWriter::setFillSlot(std::uint32_t slot) {
  const std::uint32_t space = slot / paletteSize + 1, index = slot % paletteSize;
  if (!sent.fill.change(std::uint64_t(space) << 32 | index)) return;
  endFill();
  if (sent.fillSpace != space) {
    // cs sets the space and its initial colour, index 0.
    buffer += "/P";
    appendInt(buffer, space - 1);
    buffer += " cs\n";
    sent.fillSpace = space;
    if (index == 0) return;
  }
  appendInt(buffer, index);
  buffer += " sc\n";
}

void PDFWriter::setFillAlpha(int alpha) {
  if (!sent.alpha.change(alpha)) return;
  endFill();
  buffer += "/A";
  appendInt(buffer, alpha);
  buffer += " gs\n";
  alphasUsed[alpha] = true;
}

void PDFWriter::endFill() {
  if (!fillOpen) return;
  buffer += "f\n";
  fillOpen = false;
}

template <class Point>
void PDFWriter::addPath(const Point* corners, std::size_t count, bool polygon, bool forwards,
                        long long originX, long long originY) {
  // Written through a small array: this runs for every corner of every face.
  // A corner that repeats the one before, or the first at the end, is left
  // out, as VectorGrid::round leaves it out. A polygon starts at its
  // leftmost corner (the lowest of those): neighbours then mostly write the
  // corners they share in the same order, which deflate finds.
  std::size_t start = 0;
  for (std::size_t i = 1; polygon && i < count; ++i)
    if (corners[i].x < corners[start].x ||
        (corners[i].x == corners[start].x && corners[i].y < corners[start].y))
      start = i;
  auto at = [&](std::size_t i) -> const Point& {
    return corners[forwards ? (start + i) % count : (start + count - i) % count];
  };
  char text[256];
  char* end = text;
  std::size_t line = 0, written = 0;
  const Point* previous = nullptr;
  const Point& first = at(0);
  for (std::size_t i = 0; i < count; ++i) {
    const Point& c = at(i);
    if (previous && c.x == previous->x && c.y == previous->y) continue;
    if (i + 1 == count && written > 0 && c.x == first.x && c.y == first.y) continue;
    previous = &c;
    // Room for one corner: two numbers of at most 20 characters and 4 more.
    if (text + sizeof text - end < 48) {
      buffer.append(text, static_cast<std::size_t>(end - text));
      end = text;
    }
    char* corner = end;
    end = putInt(end, static_cast<long long>(c.x) - originX);
    *end++ = ' ';
    end = putInt(end, static_cast<long long>(c.y) - originY);
    *end++ = ' ';
    *end++ = written++ == 0 ? 'm' : 'l';
    line += static_cast<std::size_t>(end - corner);
    // Lines stay short for readers that read content line by line.
    if (line > 200) {
      *end++ = '\n';
      line = 0;
    } else {
      *end++ = ' ';
    }
  }
  if (end > text) end[-1] = '\n';  // the last corner's separator ends the line
  buffer.append(text, static_cast<std::size_t>(end - text));
}

VectorGridPoint PDFWriter::toGrid(const SbVec2f& point) {
  return VectorGridPoint{unitsOf(point[0]), unitsOf(point[1])};
}

void PDFWriter::beginBlock(long long x, long long y) {
  endFill();
  outsideBlock = sent;
  buffer += "q 1 0 0 1 ";
  appendInt(buffer, x);
  buffer += ' ';
  appendInt(buffer, y);
  buffer += " cm\n";
  inBlock = true;
  blockX = x;
  blockY = y;
}

void PDFWriter::endBlock() {
  if (!inBlock) return;
  endFill();
  buffer += "Q\n";
  sent = outsideBlock;
  inBlock = false;
}

void PDFWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int) {
  VectorGrid::round(points, true, toGrid, grid);
  if (!VectorGrid::hasArea(grid)) return;
  endBlock();
  setFillAlpha(255);
  setFillColor(levelsOf(color));
  addPath(grid.data(), grid.size(), true, counterClockwise(grid), 0, 0);
  fillOpen = true;
  flushContent();
}

bool PDFWriter::counterClockwise(const std::vector<VectorGridPoint>& corners) {
  long long twice = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const VectorGridPoint& a = corners[i];
    const VectorGridPoint& b = corners[i + 1 < corners.size() ? i + 1 : 0];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice > 0;
}

void PDFWriter::fillPolygons(const VectorFillBatch& batch) {
  VectorFillOrder order(batch, unitsPerMillimetre, VectorParallel::threadsFor(0));
  // Each polygon's colour: its slot in the palettes or, marked deviceCode,
  // its levels. In colour the batch's colours take slots in the order they
  // are first written, up to maxSlots; neighbours, which come together, so
  // mostly share a palette. Found as the polygons are written: a colour
  // like the one before needs no look-up.
  std::uint32_t lastLevels = 0, lastCode = 0;
  bool first = true;
  auto codeOf = [&](std::uint32_t polygon) {
    const std::uint32_t levels = levelsOf(batch.colors[polygon]);
    if (first || levels != lastLevels) {
      lastCode = deviceCode | levels;
      if (colored) {
        auto [slot, added] = slots.try_emplace(levels, static_cast<std::uint32_t>(palette.size()));
        if (added && palette.size() < maxSlots) palette.push_back(levels);
        if (slot->second < maxSlots) lastCode = slot->second;
      }
      lastLevels = levels;
      first = false;
    }
    return lastCode;
  };
  for (const VectorFillOrder::Run& run : order.runs) {
    long long originX = 0, originY = 0;
    if (run.local) {
      originX = run.origin.x;
      originY = run.origin.y;
      if (!inBlock || blockX != originX || blockY != originY) {
        endBlock();
        beginBlock(originX, originY);
      }
    } else {
      endBlock();
    }
    for (std::uint32_t k = run.first; k < run.first + run.count; ++k) {
      // The polygons come in another order than the batch holds them:
      // fetch what the ones ahead need while this one is written.
      if (k + 16 < order.order.size()) {
        std::uint32_t ahead = order.order[k + 16];
        __builtin_prefetch(&batch.ends[ahead]);
        __builtin_prefetch(&batch.ends[ahead > 0 ? ahead - 1 : 0]);
        __builtin_prefetch(&batch.colors[ahead]);
      }
      if (k + 8 < order.order.size())
        __builtin_prefetch(&order.points[batch.begin(order.order[k + 8])]);
      const std::uint32_t polygon = order.order[k];
      const std::uint32_t begin = batch.begin(polygon), count = batch.ends[polygon] - begin;
      const int alpha = batch.alphaLevel(polygon);
      setFillAlpha(alpha);
      const std::uint32_t code = codeOf(polygon);
      if (code & deviceCode)
        setFillColor(code & ~deviceCode);
      else
        setFillSlot(code);
      addPath(order.points.data() + begin, count, true, order.turns[polygon] > 0, originX,
              originY);
      fillOpen = true;
      // A see-through polygon is filled on its own: in one path with
      // another it overlaps, the overlap would blend once.
      if (alpha < 255) endFill();
      flushContent();
    }
  }
  endBlock();
}

void PDFWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                               const VectorStroke& stroke) {
  VectorGrid::round(points, false, toGrid, grid);
  if (!VectorGrid::drawsLine(points, grid)) return;
  endBlock();
  endFill();
  std::uint32_t levels = levelsOf(stroke.color);
  if (sent.stroke.change(levels)) writeColor(levels, true);
  double width = std::round(std::max(0.0f, stroke.width) * unitsPerMillimetre * 100) / 100;
  if (sent.width.change(width)) {
    appendNumber(buffer, width, 2);
    buffer += " w\n";
  }
  int cap = pdfCap(stroke.cap);
  if (sent.cap.change(cap)) {
    appendInt(buffer, cap);
    buffer += " J\n";
  }
  int join = pdfJoin(stroke.join);
  if (sent.join.change(join)) {
    appendInt(buffer, join);
    buffer += " j\n";
  }
  // PDF takes no miter limit below 1.
  double limit = std::round(std::max(1.0f, stroke.miterLimit) * 1000) / 1000;
  if (join == 0 && sent.miterLimit.change(limit)) {
    appendNumber(buffer, limit, 3);
    buffer += " M\n";
  }
  // A single point is a line of no length: its round or square ends draw it.
  if (grid.size() == 1) grid.push_back(grid[0]);
  addPath(grid.data(), grid.size(), false, true, 0, 0);
  buffer += closed ? "s\n" : "S\n";
  flushContent();
}

void PDFWriter::flushContent(bool always) {
  if (buffer.empty() || (!always && buffer.size() < (1u << 16))) return;
  if (deflater) {
    deflater->write(buffer);
  } else {
    output.write(buffer);
    offset += buffer.size();
  }
  buffer.clear();
}

void PDFWriter::endPage() {
  endBlock();
  endFill();
  flushContent(true);
  if (deflater) {
    deflater->finish();
    offset += deflater->written();
  }
  streamLength = offset - streamStart;
  put("\nendstream\nendobj\n");
}

void PDFWriter::endDocument() {
  beginObject(5);
  std::string text;
  appendInt(text, static_cast<long long>(streamLength));
  put(text + "\nendobj\n");
  beginObject(6);
  put("<</Producer(PrintMonitors vectorize)/Title" + pdfText(output.getFileName()) +
      ">>\nendobj\n");
  // The page's resources: the palettes, each an Indexed colour space over
  // DeviceRGB whose table is its colours' levels in hexadecimal.
  beginObject(7);
  std::string resources = "<<";
  if (!palette.empty()) {
    static const char digits[] = "0123456789ABCDEF";
    resources += "/ColorSpace<<";
    for (std::size_t first = 0; first < palette.size(); first += paletteSize) {
      const std::size_t count = std::min<std::size_t>(paletteSize, palette.size() - first);
      resources += "/P";
      appendInt(resources, static_cast<long long>(first / paletteSize));
      resources += "[/Indexed/DeviceRGB ";
      appendInt(resources, static_cast<long long>(count - 1));
      resources += '<';
      for (std::size_t i = 0; i < count; ++i) {
        if (i % 32 == 0) resources += '\n';
        for (int shift = 20; shift >= 0; shift -= 4)
          resources += digits[(palette[first + i] >> shift) & 15];
      }
      resources += ">]\n";
    }
    resources += ">>";
  }
  // The fill alphas used, each a graphics state /A<255ths> setting ca.
  if (std::find(std::begin(alphasUsed), std::end(alphasUsed), true) != std::end(alphasUsed)) {
    resources += "/ExtGState<<";
    for (int alpha = 0; alpha < 256; ++alpha) {
      if (!alphasUsed[alpha]) continue;
      resources += "/A";
      appendInt(resources, alpha);
      resources += "<</ca ";
      appendNumber(resources, alpha / 255.0, 3);
      resources += ">>";
    }
    resources += ">>";
  }
  put(resources + ">>\nendobj\n");
  const std::uint64_t table = offset;
  std::string xref = "xref\n0 8\n0000000000 65535 f \n";
  for (int i = 1; i <= 7; ++i) {
    std::string number;
    appendInt(number, static_cast<long long>(objectOffsets[i]));
    xref += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  xref += "trailer\n<</Size 8/Root 1 0 R/Info 6 0 R>>\nstartxref\n";
  appendInt(xref, static_cast<long long>(table));
  xref += "\n%%EOF\n";
  put(xref);
}

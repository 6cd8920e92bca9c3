// SVGWriter: the document, relative path data in 1/100 mm, colour classes and groups of lines.
#include "vectorize/SVGWriter.h"

#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

using VectorNumbers::appendInt;
using VectorNumbers::appendNumber;

namespace {

constexpr double unitsPerMillimetre = 100;

// Clamping to half the int range keeps the difference of two results, such as a coordinate less
// the paper's edge, within an int. 12.34 mm becomes 1234.
long long unitsOf(float millimetres) {
  return VectorNumbers::roundClamped(millimetres * unitsPerMillimetre, INT_MIN / 2, INT_MAX / 2);
}

// #rgb when each level is a doubled digit, else #rrggbb.
std::string hexOf(std::uint32_t levels) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "#";
  bool doubled = true;
  // Six hex digits, highest first. 0xff8800 gives #ff8800, whose three pairs are all doubled, so
  // #f80 is returned; 0xff8801 stays long.
  for (int shift = 20; shift >= 0; shift -= 4) text += digits[(levels >> shift) & 15];
  for (int i = 1; i < 7; i += 2) doubled = doubled && text[i] == text[i + 1];
  return doubled ? std::string{'#', text[1], text[3], text[5]} : text;
}

// The k-th class name: a letter, then letters and digits.
std::string className(std::size_t k) {
  static const char first[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static const char rest[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name(1, first[k % 52]);
  // Taking 1 off before each division makes every further length a full range of its own, so no
  // two k share a name: 51 gives Z, 52 gives aa, 53 gives ba and 104 gives ab.
  for (k /= 52; k > 0; k = (k - 1) / 62) name += rest[(k - 1) % 62];
  return name;
}

// Text for XML character data: the markup characters escaped, control
// characters and bytes that are no UTF-8 replaced by '?'.
std::string xmlText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += c == '&'   ? "&amp;"
             : c == '<' ? "&lt;"
             : c == '>' ? "&gt;"
             : c < 32   ? "?"
                        : std::string(1, c);
      ++i;
      continue;
    }
    // The lead byte's high bits give the length of the sequence; a stray continuation byte gets 0
    // and so counts as invalid. The size is checked before the following bytes are read, so a
    // sequence cut off at the end of the text isn't read past it.
    std::size_t length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
    out += valid ? text.substr(i, length) : "?";
    // After a bad byte only that byte is skipped, so a good character behind it survives: 0xC3
    // followed by A gives ?A.
    i += valid ? length : 1;
  }
  return out;
}

// A number of path data: a minus sign separates it from the one before by
// itself, anything else takes a space.
void appendPathNumber(std::string& out, long long value, bool separate) {
  if (separate && value >= 0) out += ' ';
  appendInt(out, value);
}

}  // namespace

SVGWriter::SVGWriter(SoVectorOutput& output, bool colored, bool compressed)
    : output(output), colored(colored), compressed(compressed) {}

SVGWriter::~SVGWriter() = default;

// Each cap and join claimed here has its own case in strokePolyline, and ALPHA is met by addFill's
// fill-opacity; change the two sides together.
unsigned SVGWriter::getCapabilities() const {
  using namespace VectorCapabilities;
  return FILL_POLYGON | STROKE_WIDTH | CLOSED_STROKE | CAP_BUTT | CAP_SQUARE | CAP_ROUND |
         JOIN_MITER_BEVEL | JOIN_ROUND | MITER_LIMIT | OVERPAINT | ALPHA;
}

void SVGWriter::beginDocument(const VectorPageGeometry& page) {
  // Made here, not with the writer: a writer that is made and dropped
  // writes nothing.
  if (compressed) deflater = std::make_unique<VectorDeflater>(output, VectorDeflater::GZIP, 6);
  // The paper's top left corner becomes the origin of the viewBox. The edges are rounded before
  // they are subtracted, so the size agrees with the coordinates round() makes: a 210 by 297 mm
  // sheet gets a viewBox of 21000 by 29700, one unit being 1/100 mm.
  left = unitsOf(page.paperLeft);
  top = unitsOf(page.paperTop);
  long long width = unitsOf(page.paperRight) - left, height = top - unitsOf(page.paperBottom);
  buffer +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  appendNumber(buffer, width / unitsPerMillimetre, 2);
  buffer += "mm\" height=\"";
  appendNumber(buffer, height / unitsPerMillimetre, 2);
  buffer += "mm\" viewBox=\"0 0 ";
  appendInt(buffer, width);
  buffer += ' ';
  appendInt(buffer, height);
  buffer += "\">\n<title>";
  buffer += xmlText(output.getFileName());
  buffer += "</title>\n";
}

void SVGWriter::beginPage(const VectorPageGeometry&, const std::vector<VectorPen>&) {}

std::uint32_t SVGWriter::levelsOf(const SbColor& color) const {
  auto level = [](double v) {
    return static_cast<std::uint32_t>(VectorNumbers::roundClamped(v * 255, 0, 255));
  };
  if (!colored) {
    std::uint32_t grey = level(0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2]);
    return grey << 16 | grey << 8 | grey;
  }
  return level(color[0]) << 16 | level(color[1]) << 8 | level(color[2]);
}

// Leaves its result in grid, which the next call overwrites. The y axis is turned over, since page
// coordinates grow upwards and SVG's downwards: a point on the paper's top edge gets y 0.
void SVGWriter::round(const std::vector<SbVec2f>& points, bool polygon) {
  VectorGrid::round(
      points, polygon,
      [&](const SbVec2f& p) {
        return VectorGridPoint{unitsOf(p[0]) - left, top - unitsOf(p[1])};
      },
      grid);
}

// Writes the corners after the first, each relative to the one before; the caller must already
// have moved to the first in the chosen direction. One l serves all pairs: (0,0), (100,0),
// (100,50) gives l100 0 0 50. The differences are between integers, so no rounding error builds
// up.
void SVGWriter::addCorners(const VectorGridPoint* c, std::size_t count, bool forwards) {
  auto at = [&](std::size_t i) -> const VectorGridPoint& {
    return c[forwards ? i : count - 1 - i];
  };
  VectorGridPoint previous = at(0);
  for (std::size_t i = 1; i < count; ++i) {
    const VectorGridPoint& p = at(i);
    if (i == 1) buffer += 'l';
    appendPathNumber(buffer, p.x - previous.x, i > 1);
    appendPathNumber(buffer, p.y - previous.y, true);
    previous = p;
  }
}

void SVGWriter::addFill(const VectorGridPoint* c, std::size_t count, std::uint32_t levels,
                        int alpha) {
  // The same way round for all: positive area in the viewBox's axes.
  long long area = 0;
  // Sums twice the signed area. Polygons sharing a path are filled by SVG's default nonzero rule,
  // under which overlapping ones of opposite direction would cancel into a hole.
  for (std::size_t i = 0; i < count; ++i) {
    const VectorGridPoint& a = c[i];
    const VectorGridPoint& b = c[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  // Must be the corner addCorners starts from in the same direction: the last one when the order
  // is reversed.
  const VectorGridPoint& start = area >= 0 ? c[0] : c[count - 1];
  endStrokeGroup();
  // Only opaque polygons join an open path. After z the current point is back at the start of that
  // subpath, so the relative m is measured from lastStart, not from the last corner written.
  if (fillOpen && fillLevels == levels && alpha == 255) {
    buffer += 'm';
    appendPathNumber(buffer, start.x - lastStart.x, false);
    appendPathNumber(buffer, start.y - lastStart.y, true);
  } else {
    endFill();
    auto named = classes.find(levels);
    buffer +=
        named != classes.end() ? "<path class=\"" + named->second : "<path fill=\"" + hexOf(levels);
    if (alpha < 255) {
      buffer += "\" fill-opacity=\"";
      appendNumber(buffer, alpha / 255.0, 3);
    }
    buffer += "\" d=\"M";
    appendInt(buffer, start.x);
    buffer += ' ';
    appendInt(buffer, start.y);
    fillOpen = true;
    fillLevels = levels;
  }
  addCorners(c, count, area >= 0);
  buffer += 'z';
  lastStart = start;
  // A see-through polygon shares its path with no other.
  if (alpha < 255) endFill();
  flush();
}

void SVGWriter::endFill() {
  if (!fillOpen) return;
  buffer += "\"/>\n";
  fillOpen = false;
}

void SVGWriter::endStrokeGroup() {
  if (!strokeOpen) return;
  buffer += "</g>\n";
  strokeOpen = false;
  // Forgetting the style makes the next line open a new group even if it looks the same as the
  // last one.
  strokeStyle.reset();
}

void SVGWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int) {
  round(points, true);
  if (!VectorGrid::hasArea(grid)) return;
  addFill(grid.data(), grid.size(), levelsOf(color));
}

void SVGWriter::fillPolygons(const VectorFillBatch& batch) {
  // How many paths each colour would start (polygons of one colour that
  // follow each other share one), to give the frequent colours classes.
  std::map<std::uint32_t, std::size_t> paths;
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (batch.ends[i] - batch.begin(i) < 3) continue;
    std::uint32_t levels = levelsOf(batch.colors[i]);
    // Counts runs, not polygons: colours A A B A count 2 for A and 1 for B. It is an estimate, as
    // polygons that later round to no area are counted too.
    if (i == 0 || levels != previous) ++paths[levels];
    previous = levels;
  }
  std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
  for (const auto& [levels, count] : paths)
    if (!classes.count(levels)) byUse.emplace_back(count, levels);
  // The most used colours come first and so get the shortest names; ties keep the map's colour
  // order, which makes the output repeatable.
  std::stable_sort(byUse.begin(), byUse.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string rules;
  for (const auto& [count, levels] : byUse) {
    // class="n" instead of fill="#hex" on each path, against the rule .n{fill:#hex}.
    std::string name = className(classes.size()), hex = hexOf(levels);
    // The word class is one letter longer than fill, hence the 1. For #abcdef named a, each path
    // saves 5 characters and the rule costs 16, so it pays from 4 paths on. A colour passed over
    // uses up no name.
    long long saved = static_cast<long long>(count) * (static_cast<long long>(hex.size()) - 1 -
                                                       static_cast<long long>(name.size()));
    if (saved <= static_cast<long long>(name.size() + hex.size() + 8)) continue;
    classes.emplace(levels, name);
    rules += '.' + name + "{fill:" + hex + '}';
  }
  if (!rules.empty()) {
    // An open path is still inside its d attribute, so it must be ended before an element can
    // follow.
    endFill();
    endStrokeGroup();
    buffer += "<style>" + rules + "</style>\n";
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    std::uint32_t begin = batch.begin(i), end = batch.ends[i];
    corners.assign(batch.points.begin() + begin, batch.points.begin() + end);
    round(corners, true);
    if (!VectorGrid::hasArea(grid)) continue;
    addFill(grid.data(), grid.size(), levelsOf(batch.colors[i]), batch.alphaLevel(i));
  }
}

void SVGWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                               const VectorStroke& stroke) {
  round(points, false);
  // The original points are passed as well, since a dot and a line that shrank onto one point look
  // alike in grid.
  if (!VectorGrid::drawsLine(points, grid)) return;
  endFill();
  std::string style = " stroke=\"" + hexOf(levelsOf(stroke.color)) + "\" stroke-width=\"";
  // A width of zero or less is drawn 10 units wide, which is 0.1 mm.
  double width = stroke.width > 0 ? stroke.width * unitsPerMillimetre : 10;
  appendNumber(style, width, 2);
  style += '"';
  switch (stroke.cap) {
    case VectorLineCap::Butt:
      break;
    case VectorLineCap::Square:
      style += " stroke-linecap=\"square\"";
      break;
    // Triangular ends are drawn as geometry; here only where no difference shows.
    case VectorLineCap::Triangular:
    case VectorLineCap::Round:
      style += " stroke-linecap=\"round\"";
      break;
  }
  switch (stroke.join) {
    case VectorLineJoin::MiterBevel: {
      // SVG takes no miter limit below 1; 4 is its default.
      double limit = std::round(std::max(1.0f, stroke.miterLimit) * 1000) / 1000;
      if (limit != 4) {
        style += " stroke-miterlimit=\"";
        appendNumber(style, limit, 3);
        style += '"';
      }
      break;
    }
    case VectorLineJoin::Round:
      style += " stroke-linejoin=\"round\"";
      break;
    // The other joins are drawn as geometry; here only where no difference shows.
    default:
      style += " stroke-linejoin=\"bevel\"";
      break;
  }
  if (strokeStyle.change(style)) {
    endStrokeGroup();
    buffer += "<g fill=\"none\"" + style + ">\n";
    strokeOpen = true;
    // endStrokeGroup has just reset the cache if a group was open, so the style is entered again;
    // otherwise the next line of the same style would not share this group.
    strokeStyle.change(style);
  }
  // A single point is a line of no length: its round or square ends draw it.
  if (grid.size() == 1) grid.push_back(grid[0]);
  buffer += "<path d=\"M";
  appendInt(buffer, grid[0].x);
  buffer += ' ';
  appendInt(buffer, grid[0].y);
  addCorners(grid.data(), grid.size(), true);
  buffer += closed ? "z\"/>\n" : "\"/>\n";
  flush();
}

void SVGWriter::endPage() {
  // Whichever element is open must be closed before endDocument writes the closing svg tag.
  endFill();
  endStrokeGroup();
}

void SVGWriter::endDocument() {
  buffer += "</svg>\n";
  // The rest of the buffer has to reach the deflater before finish ends its stream.
  flush(true);
  if (deflater) deflater->finish();
}

// Passes text on once 64 KiB have gathered, or at once when always is set. The cut may fall inside
// an open path or group; that is harmless because later calls only append and keep their state in
// members, not in the buffer.
void SVGWriter::flush(bool always) {
  if (buffer.empty() || (!always && buffer.size() < (1u << 16))) return;
  if (deflater)
    deflater->write(buffer);
  else
    output.write(buffer);
  buffer.clear();
}

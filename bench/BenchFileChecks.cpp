// BenchFileChecks: readers of our PostScript, HPGL, binary CGM, PDF content and SVG paths.
#include "BenchFileChecks.h"

#include "vectorize/HpglPolylineEncoding.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace BenchFileChecks {

namespace {

// Reads each format just far enough to recover the corners of its polygons and lines, then counts
// those with no area or no length. Each reader keeps its own current point, path and number stack,
// and passes finished shapes to countPolygon and countLine, which hold the shared tests.
// PostScript batches go through ascii85 and batch first. Coordinates become integers, so the
// comparisons with zero are exact. A reader that meets an error it recognises sets the error text
// and returns the counts so far.
struct Point {
  long long x, y;
};

// Fewer than three corners cannot enclose anything, so they count as zero area.
bool zeroArea(const std::vector<Point>& points) {
  if (points.size() < 3) return true;
  // Relative to the first corner, in 128 bits: HPGL coordinates are read
  // in fractions of a unit and their products pass 64 bits.
  __int128 twice = 0;
  // Sums the cross products of a fan of triangles around the first corner, which gives twice the
  // signed area. For (0,0), (4,0), (0,3) the sum is 4 * 3 - 0 * 0 = 12. Corners on one straight
  // line give 0.
  const Point& a = points[0];
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    __int128 px = points[i].x - a.x, py = points[i].y - a.y;
    __int128 qx = points[i + 1].x - a.x, qy = points[i + 1].y - a.y;
    twice += px * qy - qx * py;
  }
  return twice == 0;
}

// True when every point equals the first, so a single point also has zero length. An empty list
// would pass too, but countLine turns it away first.
bool zeroLength(const std::vector<Point>& points) {
  for (const Point& p : points)
    if (p.x != points[0].x || p.y != points[0].y) return false;
  return true;
}

// An empty path is still counted as a polygon, and as one of zero area. This differs from
// countLine, which ignores an empty path.
void countPolygon(Degenerates& d, const std::vector<Point>& points) {
  ++d.polygons;
  if (zeroArea(points)) ++d.zeroAreaPolygons;
}

void countLine(Degenerates& d, const std::vector<Point>& points) {
  if (points.empty()) return;
  ++d.lines;
  if (zeroLength(points)) ++d.zeroLengthLines;
}

// The ASCII85 data from at up to "~>"; at ends past it.
std::vector<std::uint8_t> ascii85(const std::string& s, std::size_t& at, std::string& error) {
  // Five characters are the base-85 digits of one 32-bit number, which gives four bytes, highest
  // first.
  std::vector<std::uint8_t> bytes;
  std::uint32_t tuple = 0;
  int count = 0;
  for (; at < s.size(); ++at) {
    char c = s[at];
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '~') {
      if (count > 0) {
        // A short last group is filled up with the highest digit, 84, and yields one byte fewer
        // than it has characters. So "5l~>" builds 1090685999, whose top byte is 65, and only that
        // byte is kept.
        for (int i = count; i < 5; ++i) tuple = tuple * 85 + 84;
        for (int i = 0; i < count - 1; ++i) bytes.push_back(static_cast<std::uint8_t>(tuple >> (24 - 8 * i)));
      }
      // Steps over both characters of "~>", so the caller's token scan goes on behind the data.
      at += 2;
      return bytes;
    }
    // A "z" stands for four zero bytes, but only between groups; inside a group it falls through
    // to the range check and is an error.
    if (c == 'z' && count == 0) {
      bytes.insert(bytes.end(), 4, 0);
      continue;
    }
    if (c < '!' || c > 'u') {
      error = "bad ASCII85 character";
      return bytes;
    }
    tuple = tuple * 85 + static_cast<std::uint32_t>(c - '!');
    if (++count == 5) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tuple >> (24 - 8 * i)));
      tuple = 0;
      count = 0;
    }
  }
  error = "ASCII85 data without its end";
  return bytes;
}

// The batch of polygons that D reads, as PSWriter::fillPolygons writes it.
void batch(const std::vector<std::uint8_t>& data, bool colored, Degenerates& d) {
  std::size_t at = 0;
  // Reads seven bits a byte, lowest first, until a byte below 128. The lowest bit of the result
  // then carries the sign: 0, 1, 2, 3 mean 0, -1, 1, -2. The bytes 0x85 0x01 give 5 + 128 = 133,
  // which is odd, so the value is -67.
  auto varint = [&]() {
    unsigned long long z = 0;
    int shift = 0;
    while (at < data.size()) {
      std::uint8_t b = data[at++];
      z |= static_cast<unsigned long long>(b & 127) << shift;
      shift += 7;
      if (b < 128) break;
    }
    return (z & 1) ? -static_cast<long long>(z >> 1) - 1 : static_cast<long long>(z >> 1);
  };
  // The first corner of a polygon is stored relative to the first corner of the polygon before it,
  // so these two outlive the loop's turn.
  long long firstX = 0, firstY = 0;
  std::vector<Point> points;
  while (at < data.size()) {
    std::uint8_t header = data[at++];
    // The top bit says that a colour comes next: three bytes in a coloured file, otherwise one.
    // The colour has no part in the counts, but its bytes have to be skipped to stay in step.
    if (header & 128) at += colored ? 3 : 1;
    long long corners = header & 127;
    // The low seven bits hold the corner count up to 126; 127 means that the count follows as a
    // varint.
    if (corners == 127) corners = varint();
    points.clear();
    // The two initialisers run in order, so x is read from the data before y.
    long long x = firstX + varint(), y = firstY + varint();
    firstX = x;
    firstY = y;
    points.push_back({x, y});
    // Later corners are relative to the corner just before them, not to the polygon's first. The
    // count includes the first corner, hence the start at 1.
    for (long long k = 1; k < corners; ++k) {
      x += varint();
      y += varint();
      points.push_back({x, y});
    }
    countPolygon(d, points);
  }
}

}  // namespace

Degenerates postScript(const std::string& s) {
  Degenerates d;
  // The prologue's definition of K shows whether batch colours take three bytes or one. It has to
  // be known before a D is met.
  bool colored = s.find("/K{f read pop 255 div f read pop") != std::string::npos;
  // Scanning starts at the page's content, so the procedure definitions ahead of it are not taken
  // for drawing.
  std::size_t at = s.find("%%EndPageSetup");
  if (at == std::string::npos) {
    d.error = "no page";
    return d;
  }
  std::vector<double> stack;
  std::vector<Point> path;
  while (at < s.size()) {
    if (s[at] == '%') {
      while (at < s.size() && s[at] != '\n') ++at;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(s[at]))) {
      ++at;
      continue;
    }
    std::size_t start = at;
    while (at < s.size() && !std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    std::string token = s.substr(start, at - start);
    char first = token[0];
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '.') {
      stack.push_back(std::atof(token.c_str()));
      continue;
    }
    if (token == "M" || token == "L") {
      if (token == "M") path.clear();
      // Only the top two numbers are the point, and an operator with too few numbers adds none.
      if (stack.size() >= 2)
        path.push_back({std::llround(stack[stack.size() - 2]), std::llround(stack.back())});
    } else if (token == "F") {
      countPolygon(d, path);
      path.clear();
    } else if (token == "S") {
      countLine(d, path);
      path.clear();
    } else if (token == "D") {
      // The data begins right after the D token. The call moves the position past its end, so the
      // encoded characters are never split into tokens.
      std::vector<std::uint8_t> data = ascii85(s, at, d.error);
      if (!d.error.empty()) return d;
      batch(data, colored, d);
    }
    // Operators use up their numbers here; after Z they stay on the stack for the next operator.
    if (token != "Z") stack.clear();
  }
  return d;
}

Degenerates hpgl(const std::string& s) {
  // Coordinates are kept in units of 1/2^10 plotter unit, so that PE's
  // fraction flag (coordinates with up to that many binary places) reads
  // exactly; areas and lengths are compared with zero only.
  constexpr int places = 10;
  Degenerates d;
  Point current{0, 0};
  // In polygon mode pen moves collect corners and count nothing. FP or EP counts them later.
  bool polygonMode = false;
  std::vector<Point> polygon, line;
  // A pen-down move to to: into the polygon in polygon mode, else onto the line.
  auto down = [&](Point to) {
    if (polygonMode) {
      polygon.push_back(to);
    } else {
      // The first pen-down move starts from where the pen already is, so that position becomes the
      // line's first point.
      if (line.empty()) line.push_back(current);
      line.push_back(to);
    }
    current = to;
  };
  auto up = [&](Point to) {
    if (polygonMode) {
      // A pen-up move in polygon mode starts the corners afresh at its destination.
      polygon.assign(1, to);
    } else {
      if (line.size() > 1) countLine(d, line);
      line.clear();
    }
    current = to;
  };
  std::size_t at = 0;
  while (at < s.size()) {
    while (at < s.size() && !std::isalpha(static_cast<unsigned char>(s[at]))) ++at;
    // A command needs two letters, so a lone last character ends the reading.
    if (at + 2 > s.size()) break;
    std::string command = s.substr(at, 2);
    at += 2;
    std::size_t end = s.find(';', at);
    if (end == std::string::npos) end = s.size();
    if (command == "PE") {
      using Step = HpglPolylineEncoding::Step;
      int fraction = 0;
      const std::string_view text = std::string_view(s).substr(at, end - at);
      const char* stop = HpglPolylineEncoding::decode(text, [&](const Step& step) -> const char* {
        if (step.kind == Step::FRACTION) {
          if (step.x < 0 || step.x > places) return "PE: fraction places out of range";
          fraction = static_cast<int>(step.x);
        } else if (step.kind == Step::PAIR) {
          // Brings a coordinate with the file's own number of binary places up to ten. With
          // fraction 2, a step of 5 means 1.25 units: the shift is 8, and 5 * 256 = 1280 = 1.25 *
          // 1024.
          int shift = places - fraction;
          Point to{step.x * (1LL << shift), step.y * (1LL << shift)};
          // Relative pairs add to the current point, which up and down move along after each pair.
          if (!step.absolute) to = {current.x + to.x, current.y + to.y};
          if (step.penUp)
            up(to);
          else
            down(to);
        }
        return nullptr;
      });
      // decode hands back the text of a failure, either its own or the one the callback returned,
      // and null when all was read.
      if (stop) {
        d.error = stop;
        return d;
      }
      at = end + 1;
      continue;
    }
    std::vector<long long> numbers;
    for (const char* p = s.c_str() + at; p < s.c_str() + end;) {
      char* next;
      long long value = std::strtoll(p, &next, 10);
      // strtoll did not move, so this is a separator: skip one character and try again.
      if (next == p) {
        ++p;
        continue;
      }
      numbers.push_back(value * (1LL << places));
      p = next;
    }
    at = end + 1;
    if (command == "PU") {
      // Moves with the pen up draw nothing, so only the last pair matters. Without numbers the pen
      // lifts where it is, which still ends the line.
      if (numbers.size() >= 2)
        up({numbers[numbers.size() - 2], numbers.back()});
      else
        up(current);
    } else if (command == "PD") {
      for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) down({numbers[i], numbers[i + 1]});
      if (numbers.empty() && !polygonMode) down(current);  // a dot
    } else if (command == "PM") {
      if (numbers.empty() || numbers[0] == 0) {
        // A line still open when polygon mode begins is counted now, since later moves go to the
        // polygon instead.
        if (line.size() > 1) countLine(d, line);
        line.clear();
        polygonMode = true;
        // The pen's position on entering polygon mode is the polygon's first corner.
        polygon.assign(1, current);
      } else {
        polygonMode = false;
      }
    } else if (command == "FP") {
      // The corners stay after counting, so an EP after an FP counts the same outline again, as a
      // line.
      countPolygon(d, polygon);
    } else if (command == "EP") {
      countLine(d, polygon);
    } else {
      // Any other command outside polygon mode ends the open line, and the next pen-down move
      // begins a new one.
      if (!polygonMode && line.size() > 1) countLine(d, line);
      line.clear();
    }
  }
  // The file may end without a pen-up, so the last line is counted here.
  if (line.size() > 1) countLine(d, line);
  return d;
}

Degenerates binaryCgm(const std::string& s) {
  Degenerates d;
  std::size_t at = 0;
  // Two bytes, high one first. The caller checks that both are there.
  auto word = [&](std::size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(s[i])) << 8 |
           static_cast<unsigned char>(s[i + 1]);
  };
  std::string parameters;
  while (at + 2 <= s.size()) {
    unsigned header = word(at);
    at += 2;
    // The 16-bit header holds the class in four bits, the element's number in seven and the length
    // in five. For example 0x40EC is class 4, element 7, with 12 bytes, which is a polygon of
    // three corners.
    int elementClass = header >> 12, id = (header >> 5) & 127;
    std::size_t length = header & 31;
    parameters.clear();
    // Length 31 announces the long form: parts that each begin with a word of their own. Its top
    // bit says that another part follows, and the other 15 bits give the part's length. The parts
    // are joined before any point is read, as a point may lie across two of them.
    if (length == 31) {
      bool more = true;
      while (more) {
        if (at + 2 > s.size()) {
          d.error = "cut short";
          return d;
        }
        unsigned partition = word(at);
        at += 2;
        more = partition & 0x8000;
        std::size_t part = partition & 0x7fff;
        if (at + part > s.size()) {
          d.error = "cut short";
          return d;
        }
        parameters.append(s, at, part);
        // Data of odd length is followed by one padding byte, which keeps the next word on an even
        // offset.
        at += part + (part & 1);
      }
    } else {
      if (at + length > s.size()) {
        d.error = "cut short";
        return d;
      }
      parameters.assign(s, at, length);
      at += length + (length & 1);
    }
    // Of the drawing class only polylines (1) and polygons (7) are counted. The rest have been
    // skipped by their length already.
    if (elementClass != 4 || (id != 1 && id != 7)) continue;
    std::vector<Point> points;
    for (std::size_t i = 0; i + 4 <= parameters.size(); i += 4) {
      auto value = [&](std::size_t k) {
        // The cast to 16 bits restores the sign, so the bytes FF FE read as -2 rather than 65534.
        return static_cast<long long>(static_cast<std::int16_t>(
            static_cast<unsigned char>(parameters[k]) << 8 | static_cast<unsigned char>(parameters[k + 1])));
      };
      points.push_back({value(i), value(i + 2)});
    }
    if (id == 7)
      countPolygon(d, points);
    else
      countLine(d, points);
  }
  return d;
}

Degenerates pdfContent(const std::string& s) {
  // Numbers go on a stack; m starts a subpath, l adds to it, f fills the
  // subpaths of the path, S and s stroke them; q ... 1 0 0 1 x y cm ... Q
  // moves the origin (the writer's only other cm scales the page once).
  Degenerates d;
  std::vector<double> numbers;
  std::vector<std::vector<Point>> path;
  // A stack of origins that follows q and Q. The bottom entry always stays, so back() is valid
  // even with a Q too many.
  std::vector<Point> origins{{0, 0}};
  std::size_t at = 0;
  while (at < s.size()) {
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    std::size_t start = at;
    while (at < s.size() && !std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    if (start == at) break;
    std::string token = s.substr(start, at - start);
    char c = token[0];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
      numbers.push_back(std::atof(token.c_str()));
      continue;
    }
    // Reads two numbers from the top of the stack, so callers check for them first. After "1 0 0 1
    // 100 50 cm", "10 20 m" gives (110, 70).
    auto point = [&] {
      const Point& o = origins.back();
      return Point{o.x + std::llround(numbers[numbers.size() - 2]),
                   o.y + std::llround(numbers[numbers.size() - 1])};
    };
    if (token == "m" && numbers.size() >= 2) {
      path.push_back({point()});
    } else if (token == "l" && numbers.size() >= 2 && !path.empty()) {
      path.back().push_back(point());
    } else if (token == "f") {
      for (const std::vector<Point>& polygon : path) countPolygon(d, polygon);
      path.clear();
    } else if (token == "S" || token == "s") {
      for (const std::vector<Point>& line : path) countLine(d, line);
      path.clear();
    } else if (token == "q") {
      origins.push_back(origins.back());
    } else if (token == "Q" && origins.size() > 1) {
      // Going back to the saved origin undoes every cm since the matching q.
      origins.pop_back();
    } else if (token == "cm" && numbers.size() >= 6 && numbers[numbers.size() - 6] == 1) {
      // Added rather than assigned, because a cm works on top of the ones before it.
      origins.back().x += std::llround(numbers[numbers.size() - 2]);
      origins.back().y += std::llround(numbers[numbers.size() - 1]);
    }
    // Each operator, known or not, uses up the numbers before it.
    numbers.clear();
  }
  return d;
}

Degenerates svg(const std::string& s) {
  // A path inside a group with fill none is a line, any other a polygon
  // (each of its subpaths); path data is M/m, l and z with integers.
  Degenerates d;
  bool inLines = false;
  for (std::size_t at = 0; (at = s.find('<', at)) != std::string::npos; ++at) {
    if (s.compare(at, 14, "<g fill=\"none\"") == 0) inLines = true;
    if (s.compare(at, 4, "</g>") == 0) inLines = false;
    if (s.compare(at, 6, "<path ") != 0) continue;
    // The space in the searched text keeps an id attribute from matching. The search text is four
    // characters long, so the path data begins at data + 4.
    std::size_t data = s.find(" d=\"", at), end = s.find('"', data + 4);
    if (data == std::string::npos || end == std::string::npos) {
      d.error = "a path without data";
      return d;
    }
    std::vector<std::vector<Point>> subpaths;
    Point current{0, 0}, start{0, 0};
    char command = 0;
    for (std::size_t i = data + 4; i < end;) {
      char c = s[i];
      if (std::isalpha(static_cast<unsigned char>(c))) {
        // The letter stays in force for all pairs up to the next letter. "M10 20l5 0 0 5z" gives
        // (10,20), (15,20) and (15,25).
        command = c;
        ++i;
        // Closing returns to the subpath's start, and a following relative move counts from there.
        if (c == 'z') current = start;
        continue;
      }
      if (c == ' ') {
        ++i;
        continue;
      }
      char* after = nullptr;
      long long x = std::strtoll(s.c_str() + i, &after, 10);
      i = static_cast<std::size_t>(after - s.c_str());
      while (i < end && s[i] == ' ') ++i;
      long long y = std::strtoll(s.c_str() + i, &after, 10);
      i = static_cast<std::size_t>(after - s.c_str());
      if (command == 'M' || command == 'm') {
        current = command == 'M' ? Point{x, y} : Point{current.x + x, current.y + y};
        start = current;
        subpaths.push_back({current});
        command = 'l';  // further pairs after a move are lines
      } else if (command == 'l' && !subpaths.empty()) {
        current = {current.x + x, current.y + y};
        subpaths.back().push_back(current);
      }
    }
    for (const std::vector<Point>& points : subpaths) {
      if (inLines)
        countLine(d, points);
      else
        countPolygon(d, points);
    }
  }
  return d;
}

}  // namespace BenchFileChecks

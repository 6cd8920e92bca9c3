// HpglTestReader: a small HP-GL/2 interpreter of the commands our files use, PE decoded on its own.
#include "HpglTestReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace hpgltest {

// Turns plotter text into tallies of what the pen does: strokes, travel, lifts and fills. read()
// cuts the text into commands for one Reader, whose command() updates the pen state and passes
// coordinates to move(), those of PE by way of encoded(). move() makes them strokes, pen-up travel
// or, in polygon mode, outline points, which EP later turns into strokes. Position, pen and line
// type last from one command to the next, so order matters. The length sums the strokes, edged
// polygons included.
double Plot::penDownLength() const {
  double length = 0;
  for (const Segment& s : strokes) length += std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
  return length;
}

namespace {

class Reader {
public:
  explicit Reader(Plot& plot) : plot(plot) {}

  void move(Point to, bool down) {
    plot.reach = std::max({plot.reach, std::fabs(to.x), std::fabs(to.y)});
    // In polygon mode nothing is drawn or counted as travel: a pen-up move starts the outline
    // afresh at its target, a pen-down move extends it.
    if (polygon) {
      if (down) outline.push_back(to);
      else outline = {to};
      at = to;
      return;
    }
    if (down) {
      // One lift covers a whole run of strokes: PD10,0,10,10 adds two segments but one lift.
      if (!wasDown) ++plot.lifts;
      plot.strokes.push_back(Segment{pen, lineType != 0, at, to});
    } else {
      plot.penUpTravel += std::hypot(to.x - at.x, to.y - at.y);
    }
    wasDown = down;
    at = to;
  }

  void command(const std::string& name, const std::string& args) {
    std::vector<double> numbers;
    if (name != "PE") {
      const char* p = args.c_str();
      while (*p) {
        char* end = nullptr;
        double v = std::strtod(p, &end);
        if (end == p) {
          // Steps over a comma or other character that cannot start a number; without it the loop
          // would not end.
          ++p;
          continue;
        }
        numbers.push_back(v);
        p = end;
      }
    }
    if (name == "IN") {
      at = Point{};
      down = wasDown = false;
      relative = false;
    } else if (name == "SP") {
      int next = numbers.empty() ? 0 : static_cast<int>(numbers[0]);
      plot.selected.push_back(next);
      // The pen starts as 0, so SP1;SP2;SP0 gives two changes, while selected holds 1, 2, 0.
      if (next != 0 && next != pen) ++plot.penChanges;
      pen = next;
      wasDown = false;
    } else if (name == "PU" || name == "PD") {
      down = name == "PD";
      // A bare PU has no coordinates to pass to move(), so the run of strokes is ended here.
      if (!down && !polygon) wasDown = false;
      for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        // move() updates the position, so each relative pair starts from the one before:
        // PR10,0,0,5 from 0, 0 goes to 10, 0 and then 10, 5.
        Point to = relative ? Point{at.x + numbers[i], at.y + numbers[i + 1]} : Point{numbers[i], numbers[i + 1]};
        move(to, down);
      }
    } else if (name == "PA" || name == "PR") {
      relative = name == "PR";
      for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        Point to = relative ? Point{at.x + numbers[i], at.y + numbers[i + 1]} : Point{numbers[i], numbers[i + 1]};
        move(to, down);
      }
    } else if (name == "PM") {
      int mode = numbers.empty() ? 0 : static_cast<int>(numbers[0]);
      if (mode == 0) {
        polygon = true;
        start = at;
        outline = {at};
        polygons.clear();
      } else {
        // Any mode but 0 stores the current outline; only mode 2 also leaves polygon mode, putting
        // the pen back without counting travel.
        polygons.push_back(outline);
        outline = {at};
        if (mode == 2) {
          polygon = false;
          at = start;
        }
      }
    } else if (name == "FP") {
      ++plot.fills;
      wasDown = false;
    } else if (name == "EP") {
      for (const std::vector<Point>& poly : polygons) {
        ++plot.lifts;
        // The modulo adds the closing side: three points give 0-1, 1-2 and 2-0.
        for (std::size_t i = 0; i < poly.size(); ++i)
          plot.strokes.push_back(Segment{pen, lineType != 0, poly[i], poly[(i + 1) % poly.size()]});
      }
      wasDown = false;
    } else if (name == "LT") {
      lineType = numbers.empty() ? 0 : static_cast<int>(numbers[0]);
    } else if (name == "PE") {
      encoded(args);
      wasDown = false;
    } else if (name == "NP" || name == "PC" || name == "PW" || name == "LA" || name == "FT") {
    } else {
      plot.unknown.push_back(name);
    }
  }

  // The polyline encoding: flags, then numbers in base 64 (or 32 after the
  // 7 flag), low digit first, the last digit marked; the lowest bit is the sign.
  void encoded(const std::string& text) {
    bool seven = false, up = false, absolute = false;
    std::vector<long long> pair;
    std::size_t i = 0;
    auto number = [&](long long& value) {
      value = 0;
      long long scale = 1;
      while (i < text.size()) {
        int c = static_cast<unsigned char>(text[i++]);
        int base = seven ? 32 : 64;
        bool last = seven ? (c >= 95 && c <= 126) : (c >= 191 && c <= 254);
        bool digit = last || (c >= 63 && c < 63 + base);
        // A character outside the digit ranges makes encoded() stop and drop the rest of the
        // command.
        if (!digit) return false;
        int d = last ? c - (seven ? 95 : 191) : c - 63;
        value += d * scale;
        scale *= base;
        if (last) {
          // In 8-bit form, bytes 71 and 194 are digits 8 and 3: 8 + 3 x 64 = 200, even, so 100. A
          // lone 202 is 11, odd, so -5.
          value = value % 2 ? -(value / 2) : value / 2;
          return true;
        }
      }
      return false;
    };
    while (i < text.size()) {
      char c = text[i];
      long long value = 0;
      if (c == '7') {
        seven = true;
        ++i;
      } else if (c == '<') {
        up = true;
        ++i;
      } else if (c == '=') {
        absolute = true;
        ++i;
      } else if (c == '>' || c == ':') {
        ++i;
        // The number after either flag is read only to step past it.
        if (!number(value)) return;
      } else if (static_cast<unsigned char>(c) >= 63) {
        if (!number(value)) return;
        pair.push_back(value);
        if (pair.size() == 2) {
          Point to = absolute ? Point{static_cast<double>(pair[0]), static_cast<double>(pair[1])}
                              : Point{at.x + pair[0], at.y + pair[1]};
          if (!polygon && up) wasDown = false;
          move(to, !up);
          // These two flags hold for one pair, while the 7 flag lasts to the end of the command.
          up = absolute = false;
          pair.clear();
        }
      } else {
        ++i;
      }
    }
  }

private:
  Plot& plot;
  Point at, start;
  int pen = 0, lineType = 0;
  // down is what the last PU or PD asked for; wasDown tells whether the next stroke continues a
  // run or counts as a new lift.
  bool down = false, wasDown = false, relative = false, polygon = false;
  std::vector<Point> outline;
  std::vector<std::vector<Point>> polygons;
};

}  // namespace

Plot read(const std::string& hpgl) {
  Plot plot;
  Reader reader(plot);
  std::size_t i = 0;
  while (i < hpgl.size()) {
    while (i < hpgl.size() && !std::isalpha(static_cast<unsigned char>(hpgl[i]))) ++i;
    if (i + 1 >= hpgl.size()) break;
    std::string name = hpgl.substr(i, 2);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    i += 2;
    // Arguments run up to the semicolon, so each command needs one, except the last. PE flags and
    // digits never contain it.
    std::size_t end = hpgl.find(';', i);
    if (end == std::string::npos) end = hpgl.size();
    reader.command(name, hpgl.substr(i, end - i));
    i = end + 1;
  }
  return plot;
}

}  // namespace hpgltest

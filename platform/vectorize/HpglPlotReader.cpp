// HpglPlotReader: commands split at their terminators, the pen followed through moves and polygon mode, PE decoded.
#include "vectorize/HpglPlotReader.h"

#include "vectorize/HpglPolylineEncoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Plays HP-GL/2 text through a simulated pen and totals the work it asks of a plotter. read cuts
// the text into commands and hands each to Pen, which keeps position and modes from one command to
// the next and adds to the Summary it refers to. Plain coordinates and decoded PE data both move
// the pen through moveTo. Lengths stay in plotter units until read converts them at the end, so
// plotSeconds and describe need a Summary that read has finished.
constexpr double unitsPerMm = 40;

// Refers to the caller's Summary, which has to outlive it. The flag drew says that the last move
// outside polygon mode drew, so a run of pen-down moves costs a single lift.
class Pen {
public:
  explicit Pen(HpglPlotReader::Summary& summary) : summary(summary) {}

  // Leaves the held pen and the totals alone, so selecting the same pen again after IN is no pen
  // change. The outline sums are reset by PM0 instead.
  void init() {
    x = y = 0;
    down = drew = relative = polygon = false;
  }

  // Outside polygon mode a move is booked at once as drawn or travelled. Inside it nothing is
  // drawn yet: pen-down moves only lengthen the current outline, and a pen-up move closes that
  // outline and starts the next at its target.
  void moveTo(double tx, double ty, bool penDown) {
    if (!polygon) {
      double d = std::hypot(tx - x, ty - y);
      if (penDown) {
        if (!drew) ++summary.lifts;
        summary.penDown += d;
      } else {
        summary.penUp += d;
      }
      drew = penDown;
    } else if (penDown) {
      outline += std::hypot(tx - x, ty - y);
    } else {
      closeOutline();
      ringStartX = tx;
      ringStartY = ty;
    }
    x = tx;
    y = ty;
    lastX = tx;
    lastY = ty;
  }

  void command(char a, char b, std::string_view args) {
    // PE is taken out first, because its data are encoded characters and not the decimal numbers
    // parsed below.
    if (a == 'P' && b == 'E') return encoded(args);
    numbers.clear();
    for (std::size_t i = 0; i < args.size();) {
      char c = args[i];
      if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
        std::size_t from = i;
        // std::from_chars accepts a minus sign but no plus, so a plus is stepped over.
        if (c == '+') ++from;
        double v = 0;
        auto r = std::from_chars(args.data() + from, args.data() + args.size(), v);
        if (r.ec == std::errc()) {
          numbers.push_back(v);
          i = static_cast<std::size_t>(r.ptr - args.data());
          continue;
        }
      }
      // Skips separators, and also a sign or point with no number behind it, so the loop always
      // advances. "10,-5 +3" gives 10, -5 and 3.
      ++i;
    }
    if (a == 'I' && b == 'N') {
      init();
    } else if (a == 'S' && b == 'P') {
      int next = numbers.empty() ? 0 : static_cast<int>(numbers[0]);
      // SP0 is not counted but does empty the holder, so SP1, SP0, SP1 makes two changes.
      if (next != 0 && next != pen) ++summary.penChanges;
      pen = next;
      drew = false;
    } else if ((a == 'P' && (b == 'U' || b == 'D' || b == 'A' || b == 'R'))) {
      if (b == 'U' || b == 'D') down = b == 'D';
      if (b == 'A' || b == 'R') relative = b == 'R';
      // Even a PU without coordinates ends the run, so the next drawing move counts as a lift.
      if (b == 'U' && !polygon) drew = false;
      // Takes whole pairs and ignores an odd number at the end. Relative pairs add up: PR10,0,0,10
      // from the origin ends at (10,10).
      for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        double tx = relative ? x + numbers[i] : numbers[i];
        double ty = relative ? y + numbers[i + 1] : numbers[i + 1];
        moveTo(tx, ty, down);
      }
    } else if (a == 'P' && b == 'M') {
      int mode = numbers.empty() ? 0 : static_cast<int>(numbers[0]);
      if (mode == 0) {
        // The present position becomes both the start of the first outline and the place PM2
        // returns to.
        polygon = true;
        startX = ringStartX = x;
        startY = ringStartY = y;
        outline = 0;
        outlines = 0;
        rings = 0;
        lastX = x;
        lastY = y;
      } else {
        // PM1 and PM2 both finish the current outline. Only PM2 leaves polygon mode, putting the
        // pen back at the polygon's start without counting any travel.
        closeOutline();
        ringStartX = x;
        ringStartY = y;
        if (mode == 2) {
          polygon = false;
          x = startX;
          y = startY;
        }
      }
    } else if (a == 'F' && b == 'P') {
      ++summary.fills;
      drew = false;
    } else if (a == 'E' && b == 'P') {
      // The sums last until the next PM0, so EP also works after an FP of the same polygon. Each
      // outline costs one lift.
      summary.penDown += outlines;
      summary.lifts += rings;
      drew = false;
    }
  }

private:
  // Adds the edge back to the start, which the moves leave out: (0,0), (40,0), (40,30) has 70
  // units of moves and a closing edge of 50, so 120 units or 3 mm. An outline of no length is
  // dropped, which makes a second call harmless.
  void closeOutline() {
    if (outline <= 0) return;
    outline += std::hypot(ringStartX - lastX, ringStartY - lastY);
    outlines += outline;
    ++rings;
    outline = 0;
  }

  // Flags, then coordinates in base 64 (or 32 after 7), low digit first,
  // the last one marked, the sign in the lowest bit; what cannot be read
  // ends the command there.
  void encoded(std::string_view text) {
    // A fraction flag holds for the later pairs of the same command: 3 places make the unit 1/8,
    // so a coordinate of 20 means 2.5.
    double unit = 1;  // of the coordinates, after a fraction flag
    HpglPolylineEncoding::decode(text, [&](const HpglPolylineEncoding::Step& step) -> const char* {
      if (step.kind == HpglPolylineEncoding::Step::FRACTION) {
        // Places beyond a coordinate's 63 bits leave nothing of it.
        unit = std::ldexp(1.0, -static_cast<int>(std::clamp(step.x, 0LL, 63LL)));
      } else if (step.kind == HpglPolylineEncoding::Step::PAIR) {
        const double px = static_cast<double>(step.x) * unit, py = static_cast<double>(step.y) * unit;
        const double tx = step.absolute ? px : x + px, ty = step.absolute ? py : y + py;
        if (step.penUp && !polygon) drew = false;
        moveTo(tx, ty, !step.penUp);
      }
      return nullptr;
    });
    // The pen counts as up after a PE, so whatever draws next adds a lift.
    drew = false;
  }

  HpglPlotReader::Summary& summary;
  std::vector<double> numbers;
  double x = 0, y = 0, lastX = 0, lastY = 0;
  double startX = 0, startY = 0, ringStartX = 0, ringStartY = 0;
  double outline = 0, outlines = 0;
  long long rings = 0;
  int pen = 0;
  bool down = false, drew = false, relative = false, polygon = false;
};

}  // namespace

HpglPlotReader::Summary HpglPlotReader::read(std::string_view hpgl) {
  Summary summary;
  Pen pen(summary);
  std::size_t i = 0;
  while (i < hpgl.size()) {
    while (i < hpgl.size() && !std::isalpha(static_cast<unsigned char>(hpgl[i]))) ++i;
    if (i + 1 >= hpgl.size()) break;
    char a = static_cast<char>(std::toupper(static_cast<unsigned char>(hpgl[i])));
    char b = static_cast<char>(std::toupper(static_cast<unsigned char>(hpgl[i + 1])));
    i += 2;
    std::size_t end = hpgl.find(';', i);
    // A last command without a semicolon runs to the end of the text.
    if (end == std::string_view::npos) end = hpgl.size();
    pen.command(a, b, hpgl.substr(i, end - i));
    i = end + 1;
  }
  summary.penDown /= unitsPerMm;
  summary.penUp /= unitsPerMm;
  return summary;
}

double HpglPlotReader::plotSeconds(const Summary& s, const Speeds& speeds) {
  double seconds = 0;
  // A speed of zero or less leaves its moves out of the time instead of dividing by it.
  if (speeds.down > 0) seconds += s.penDown / speeds.down;
  if (speeds.up > 0) seconds += s.penUp / speeds.up;
  seconds += static_cast<double>(s.lifts) * speeds.perLift;
  seconds += static_cast<double>(s.penChanges) * speeds.perChange;
  return seconds;
}

namespace {

std::string number(double value, int decimals) {
  char text[64];
  auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, r.ptr);
}

// Chooses the units by size and drops the smaller rest: 200 gives "3 min 20 s", and 3725 gives "1
// h 2 min" without its last 5 seconds.
std::string duration(double seconds) {
  if (seconds < 60) return number(seconds, seconds < 10 ? 1 : 0) + " s";
  long long s = std::llround(seconds);
  if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
  return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
}

// 850 gives "850 mm" and 1230 gives "1.23 m".
std::string length(double mm) {
  return mm < 1000 ? number(mm, 0) + " mm" : number(mm / 1000, 2) + " m";
}

}  // namespace

std::string HpglPlotReader::describe(const Summary& s, const Speeds& speeds) {
  std::string text = "pen down " + length(s.penDown) + ", pen up " + length(s.penUp) + ", " +
                     std::to_string(s.lifts) + " lifts, " +
                     std::to_string(s.penChanges) + " pen changes";
  // Fills are named only when there are some, and the closing note then says that the time leaves
  // out their hatching.
  if (s.fills > 0) text += ", " + std::to_string(s.fills) + " fills";
  text += ": about " + duration(plotSeconds(s, speeds)) + " to plot at " + number(speeds.down, 0) +
          " mm/s down, " + number(speeds.up, 0) + " mm/s up, " + number(speeds.perLift, 2) +
          " s a lift and " + number(speeds.perChange, 2) + " s a pen change";
  if (s.fills > 0) text += " (the fills' hatching not counted)";
  return text;
}

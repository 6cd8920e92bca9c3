// HpglTestReader: what an HP-GL/2 file makes a plotter do, read from the file's own text: strokes, travel, lifts, pen changes.
#pragma once

#include <string>
#include <vector>

namespace hpgltest {

struct Point {
  double x = 0, y = 0;  // plotter units
};

// One pen-down move outside polygon mode, or a side of an edged polygon.
struct Segment {
  int pen = 0;
  bool dashed = false;  // drawn under a line type other than solid
  Point from, to;
};

struct Plot {
  std::vector<Segment> strokes;
  double penUpTravel = 0;    // plotter units moved with the pen up, from 0, 0
  int lifts = 0;             // times the pen went down to draw after being up
  int penChanges = 0;        // SP to another pen than the one held (SP0 not counted)
  std::vector<int> selected; // the pens SP selected, in order (0 included)
  int fills = 0;             // FP commands
  std::vector<std::string> unknown;  // commands this reader does not know
  double reach = 0;          // the largest coordinate the pen went to, either sign, plotter units
  double penDownLength() const;      // plotter units
};

// Reads IN, SP, PU, PD, PA, PR, PE (8- and 7-bit, with its flags), PM,
// FP, EP, LT and the declarations (NP, PC, PW, LA, FT) a file of ours holds.
// The pen is at 0, 0 after IN; after polygon mode it is back where the
// polygon started.
Plot read(const std::string& hpgl);

}  // namespace hpgltest

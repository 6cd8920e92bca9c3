// HpglPlotReader: what an HP-GL/2 file asks of a pen plotter, read from its text: pen-down and pen-up lengths, lifts, pen changes, and the time they take.
#pragma once

#include <string>
#include <string_view>

// It follows the pen through IN, SP, PU, PD, PA, PR, PE (with its flags, in
// eight- and seven-bit characters), PM, FP and EP; other commands are
// passed over. Pen-down length is what the pen draws outside polygon mode
// and the outlines EP draws; a fill's hatching, which the plotter works out
// itself, is not counted, only the fill. A lift is each time the pen goes
// down to draw after being up; a pen change each SP of another pen than
// the one held (SP0, putting the pen away, is none). The pen starts at the
// origin; after polygon mode it is where the polygon started.
class HpglPlotReader {
public:
  struct Summary {
    double penDown = 0;  // mm
    double penUp = 0;    // mm
    long long lifts = 0;
    long long penChanges = 0;
    long long fills = 0;
  };
  // A plotter's speeds: mm/s with the pen down and up, seconds per pen
  // change and per lift.
  struct Speeds {
    double down = 400;
    double up = 800;
    double perChange = 0.2;
    double perLift = 0.2;
  };

  static Summary read(std::string_view hpgl);
  // The time the moves, lifts and changes take, fills' hatching aside.
  static double plotSeconds(const Summary& summary, const Speeds& speeds);
  // "pen down 1.23 m, pen up 450 mm, 120 lifts, 3 pen changes: about 26 s
  // to plot at 400 mm/s down, 800 mm/s up, 0.20 s a lift and 0.20 s a pen
  // change" (lengths under a metre in whole millimetres).
  static std::string describe(const Summary& summary, const Speeds& speeds);
};

// BatchOptions: what the command line asks of one run, in batch mode or in a window.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlotOptions.h"
#include "monitor/PoPrintMonitor.h"

// --paper, --margins, --fit and --scale together: the sheet and margins in
// millimetres, and a fixed scale (paper length over model length) or,
// without one, the drawing fitted within the margins. What is not given
// stays as the monitor's settings have it.
struct PageRequest {
  std::optional<std::pair<double, double>> paper;    // width, height
  std::optional<std::pair<double, double>> margins;  // left and right, bottom and top
  std::optional<double> scale;
  bool fit = false;  // --fit was given
};

// One --set or --press, kept in the order given: they are carried out in it.
// The page options make one PAGE step, where the last of them stands.
struct BatchEdit {
  enum Kind { SET, PRESS, PAGE };
  Kind kind;
  std::string label;
  std::string value;  // the text after '=' of --set; empty for --press
  PageRequest page = {};  // of a PAGE step
};

// --view: the side from which a scene without a camera of its own is seen.
enum class ModelView { FRONT, BACK, LEFT, RIGHT, TOP, BOTTOM, ISO };

struct BatchOptions {
  // Empty when --format is not given: the output file's extension chooses
  // (.ps/.eps, .cgm, .hpgl/.hpg/.plt), PostScript otherwise.
  std::string format;
  std::vector<BatchEdit> edits;
  std::optional<std::string> output;
  // --output - (given as /dev/stdout), or a file that is where standard
  // output goes: the drawing goes there alone, and what the run tells goes
  // to standard error.
  bool toStandardOutput = false;
  std::optional<PoPrintMonitor::Presentation> presentation;
  std::optional<std::string> model;
  // --model-unit: millimetres per unit of the model's coordinates, for
  // --scale; when not given, the unit the model file says (glTF: metres).
  std::optional<double> modelUnit;
  // Empty when --view is not given: the view is ISO then.
  std::optional<ModelView> view;
  bool list = false;
  bool showSettings = false;
  bool help = false;
  // --gui and --batch: the mode asked for; with neither, RunMode chooses.
  bool gui = false;
  bool batch = false;
  // --screenshot FILE: a picture of the monitor's window, taken in GUI mode.
  std::optional<std::string> screenshot;
  // --preview FILE: the preview of the page the file would hold, as a PNG.
  std::optional<std::string> preview;
  // --save-settings FILE: the monitor's settings as LABEL=VALUE lines, at the
  // end of the run (--settings FILE reads such lines as --set steps).
  std::optional<std::string> saveSettings;
  // The outputs' line settings and the plotter's speeds (PlotOptions).
  PlotOptions plot;
};

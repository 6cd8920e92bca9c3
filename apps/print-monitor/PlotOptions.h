// PlotOptions: the outputs' line settings print-monitor takes from its options, and the plotter's speeds its report prices a plot at.
#pragma once

#include <optional>

#include "vectorize/HpglPlotReader.h"

class SoVectorOutput;

// --fold-angle (HPGL only), --hidden-dashed and --hidden-pen set the
// output before the steps run; what is not given stays as the output has
// it. --pen-down-speed, --pen-up-speed, --pen-change-time and
// --pen-lift-time give the speeds at which the report after writing an
// HPGL file estimates its plot time.
struct PlotOptions {
  std::optional<float> foldAngle;
  bool hiddenDashed = false;
  std::optional<int> hiddenPen;
  HpglPlotReader::Speeds speeds;

  // Sets output as the options say; a BatchError (usage) when --fold-angle
  // is given for an output that is no HPGL one.
  void applyTo(SoVectorOutput& output) const;
};

// PlotOptions: the output's settings from the options.
#include "PlotOptions.h"

#include "BatchError.h"
#include "vectorize/SoHPGLVectorOutput.h"

// Applies the options that were given; the fold angle comes first, so an output that is not HPGL
// is refused before any setting is changed.
void PlotOptions::applyTo(SoVectorOutput& output) const {
  if (foldAngle) {
    auto* hpgl = dynamic_cast<SoHPGLVectorOutput*>(&output);
    if (!hpgl) throw BatchError::usage("--fold-angle is a setting of HPGL output (--format hpgl)");
    hpgl->foldAngle = *foldAngle;
  }
  if (hiddenDashed) output.hiddenLinesDashed = 1;
  if (hiddenPen) output.hiddenLinePen = *hiddenPen;
}

// PoXtSliderData: what the integer and real sliders share, their label and groove colours.
#pragma once

#include <vector>

#include "toolkit/PoXtElementData.h"

// A colour of the slider's groove, red, green and blue in 0..1.
struct PoXtColor {
  float r = 0, g = 0, b = 0;
};

class PoXtSliderData : public PoXtElementData {
public:
  // The groove shows a run from one colour to another...
  void setAppearance(const PoXtColor& from, const PoXtColor& to);
  // ...or through count colours; with spread 1 they are spaced evenly along it.
  void setAppearance(int count, const PoXtColor* colors, int spread);

  const std::vector<PoXtColor>& getAppearanceColors() const { return colors; }
  int getAppearanceSpread() const { return spread; }
  // 1: the slider reports its value when released; 0: while it moves.
  int getTriggerMode() const { return triggerMode; }

protected:
  PoXtSliderData(const char* label, int triggerMode);

private:
  std::vector<PoXtColor> colors;
  int spread = 0;
  int triggerMode;
};

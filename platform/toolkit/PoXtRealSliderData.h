// PoXtRealSliderData: a slider over a range of real numbers.
#pragma once

#include "toolkit/PoXtSliderData.h"

// setValue keeps what it is given, even outside the range (a slider shows it
// at its end); setLimit brings the value within the new range.
class PoXtRealSliderData : public PoXtSliderData {
public:
  PoXtRealSliderData(const char* label = nullptr, float min = 0, float max = 1, float value = 0,
                     int triggerMode = 1);

  Kind getKind() const override { return REAL_SLIDER; }
  PoXtElementData* copy() const override;

  float getValue() const { return value; }
  void setValue(float value);
  void setLimit(float min, float max);
  float getMin() const { return min; }
  float getMax() const { return max; }

private:
  float min, max, value;
};

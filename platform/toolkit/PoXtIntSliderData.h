// PoXtIntSliderData: a slider over a range of integers.
#pragma once

#include "toolkit/PoXtSliderData.h"

// setValue keeps what it is given, even outside the range (a slider shows it
// at its end); setLimit brings the value within the new range.
class PoXtIntSliderData : public PoXtSliderData {
public:
  PoXtIntSliderData(const char* label = nullptr, int min = 0, int max = 1, int value = 0,
                    int triggerMode = 1);

  Kind getKind() const override { return INT_SLIDER; }
  PoXtElementData* copy() const override;

  int getValue() const { return value; }
  void setValue(int value);
  void setLimit(int min, int max);
  int getMin() const { return min; }
  int getMax() const { return max; }

private:
  int min, max, value;
};

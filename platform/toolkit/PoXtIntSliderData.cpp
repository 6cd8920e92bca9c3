// PoXtIntSliderData: the integer slider, its range and value.
#include "toolkit/PoXtIntSliderData.h"

#include <algorithm>
#include <utility>

// Keeps an integer range in ascending order and a value that may lie outside it until setLimit
// clamps it.
PoXtIntSliderData::PoXtIntSliderData(const char* label, int min, int max, int value,
                                     int triggerMode)
    : PoXtSliderData(label, triggerMode), min(std::min(min, max)), max(std::max(min, max)),
      value(value) {}

PoXtElementData* PoXtIntSliderData::copy() const { return new PoXtIntSliderData(*this); }

void PoXtIntSliderData::setValue(int newValue) {
  if (newValue == value) return;
  value = newValue;
  changed();
}

void PoXtIntSliderData::setLimit(int newMin, int newMax) {
  if (newMin > newMax) std::swap(newMin, newMax);
  // The swap above matters because std::clamp needs ordered bounds: with value 12, setLimit(10, 0)
  // gives the range 0..10 and the value 10.
  int newValue = std::clamp(value, newMin, newMax);
  if (newMin == min && newMax == max && newValue == value) return;
  min = newMin;
  max = newMax;
  value = newValue;
  changed();
}

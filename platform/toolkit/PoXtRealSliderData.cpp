// PoXtRealSliderData: the real slider, its range and value.
#include "toolkit/PoXtRealSliderData.h"

#include <algorithm>
#include <cmath>
#include <utility>

PoXtRealSliderData::PoXtRealSliderData(const char* label, float min, float max, float value,
                                       int triggerMode)
    : PoXtSliderData(label, triggerMode), min(0), max(1), value(0) {
  if (std::isfinite(min) && std::isfinite(max)) {
    this->min = std::min(min, max);
    this->max = std::max(min, max);
  }
  if (std::isfinite(value)) this->value = value;
}

PoXtElementData* PoXtRealSliderData::copy() const { return new PoXtRealSliderData(*this); }

// A value that is not a number is refused and the slider keeps what it had:
// a NaN would compare false with every bound and never be clamped.
void PoXtRealSliderData::setValue(float newValue) {
  if (!std::isfinite(newValue) || newValue == value) return;
  value = newValue;
  changed();
}

void PoXtRealSliderData::setLimit(float newMin, float newMax) {
  if (!std::isfinite(newMin) || !std::isfinite(newMax)) return;
  if (newMin > newMax) std::swap(newMin, newMax);
  float newValue = std::clamp(value, newMin, newMax);
  if (newMin == min && newMax == max && newValue == value) return;
  min = newMin;
  max = newMax;
  value = newValue;
  changed();
}

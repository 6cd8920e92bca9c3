// shownToggleState, shownEntry and shownSliderValue: element states read as the elements show them.
#include "items/PoShownValue.h"

#include <algorithm>

#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"

// Turns raw element states into values a setting can take, by folding, rejecting or clamping them.
int shownToggleState(const PoXtToggleButtonData* toggle) { return toggle->getState() == 0 ? 0 : 1; }

bool shownEntry(const PoXtChoiceButtonData* choice, int& index) {
  const int selected = choice->getSelectedItem();
  // With no entries every index fails, and index keeps the caller's value.
  if (selected < 0 || selected >= choice->getNumItems()) return false;
  index = selected;
  return true;
}

float shownSliderValue(const PoXtRealSliderData* slider) {
  // std::clamp requires that the minimum is not above the maximum.
  return std::clamp(slider->getValue(), slider->getMin(), slider->getMax());
}

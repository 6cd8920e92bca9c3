// PoXtToggleButtonData: the two-state button and the texts of its states.
#include "toolkit/PoXtToggleButtonData.h"

PoXtToggleButtonData::PoXtToggleButtonData(const char* label, int state, const char* first,
                                           const char* second)
    : PoXtElementData(label), state(state), texts{first ? first : "", second ? second : ""} {}

PoXtElementData* PoXtToggleButtonData::copy() const { return new PoXtToggleButtonData(*this); }

void PoXtToggleButtonData::setState(int newState) {
  if (newState == state) return;
  state = newState;
  changed();
}

// Every state but 0 shows the second text, so any other index names it too.
const char* PoXtToggleButtonData::getStateText(int index) const {
  return texts[index == 0 ? 0 : 1].c_str();
}

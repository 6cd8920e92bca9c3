// PoXtToggleButtonData: a two-state button that shows the text of its state.
#pragma once

#include <string>

#include "toolkit/PoXtElementData.h"

// State 0 shows the first text; any other state shows the second.
class PoXtToggleButtonData : public PoXtElementData {
public:
  PoXtToggleButtonData(const char* label = nullptr, int state = 0, const char* first = nullptr,
                       const char* second = nullptr);

  Kind getKind() const override { return TOGGLE_BUTTON; }
  PoXtElementData* copy() const override;

  int getState() const { return state; }
  void setState(int state);
  // The text of state 0 or 1.
  const char* getStateText(int state) const;
  const char* getCurrentText() const { return getStateText(state); }

private:
  int state;
  std::string texts[2];
};

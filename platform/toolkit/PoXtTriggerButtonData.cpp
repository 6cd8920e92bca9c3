// PoXtTriggerButtonData: the push button and its text.
#include "toolkit/PoXtTriggerButtonData.h"

// Stores the button's text, with null taken as empty; setting an equal text returns before
// changed(), so a holding dialog hears only of real differences.
PoXtTriggerButtonData::PoXtTriggerButtonData(const char* label, const char* buttonText)
    : PoXtElementData(label), buttonText(buttonText ? buttonText : "") {}

PoXtElementData* PoXtTriggerButtonData::copy() const { return new PoXtTriggerButtonData(*this); }

void PoXtTriggerButtonData::setButtonLabel(const char* text) {
  std::string value = text ? text : "";
  if (value == buttonText) return;
  buttonText = std::move(value);
  changed();
}

// PoXtEditTextData: the one-line text field.
#include "toolkit/PoXtEditTextData.h"

// Holds the field's text as an owned string, takes null as empty, and reports through changed()
// only when a new text differs.
PoXtEditTextData::PoXtEditTextData(const char* label, const char* text, int width)
    : PoXtElementData(label), text(text ? text : ""), width(width) {}

PoXtElementData* PoXtEditTextData::copy() const { return new PoXtEditTextData(*this); }

void PoXtEditTextData::setString(const char* newText) {
  std::string value = newText ? newText : "";
  if (value == text) return;
  text = std::move(value);
  changed();
}

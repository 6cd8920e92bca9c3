// PoXtElementData: label, ID and the change report of a dialog's element copy.
#include "toolkit/PoXtElementData.h"

#include "toolkit/PoXtDialog.h"

PoXtElementData::PoXtElementData(const char* label) : label(label ? label : "") {}

// A copy is a free value: the owner and key name the original's place in a
// dialog, which the copy does not have.
PoXtElementData::PoXtElementData(const PoXtElementData& other)
    : label(other.label), id(other.id) {}

PoXtElementData::~PoXtElementData() = default;

void PoXtElementData::setLabel(const char* newLabel) {
  std::string text = newLabel ? newLabel : "";
  if (text == label) return;
  label = std::move(text);
  changed();
}

void PoXtElementData::changed() {
  if (owner) owner->elementChanged(this);
}

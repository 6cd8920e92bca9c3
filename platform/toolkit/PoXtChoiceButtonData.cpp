// PoXtChoiceButtonData: the list of entries and the selected index.
#include "toolkit/PoXtChoiceButtonData.h"

// Copies the texts into its own strings, so the caller's array need not outlive the call; a null
// text becomes an empty entry, which keeps later indices in place.
PoXtChoiceButtonData::PoXtChoiceButtonData(const char* label, int count,
                                           const char* const* texts, int selected)
    : PoXtElementData(label), selected(selected) {
  if (texts)
    for (int i = 0; i < count; ++i) items.emplace_back(texts[i] ? texts[i] : "");
}

PoXtElementData* PoXtChoiceButtonData::copy() const { return new PoXtChoiceButtonData(*this); }

void PoXtChoiceButtonData::setSelectedItem(int index) {
  if (index == selected) return;
  // Stored before changed(), so that code it calls reads the new index.
  selected = index;
  changed();
}

const char* PoXtChoiceButtonData::getItem(int index) const {
  if (index < 0 || index >= getNumItems()) return nullptr;
  return items[index].c_str();
}

// PoXtChoiceButtonData: a choice of one entry from a list of texts.
#pragma once

#include <string>
#include <vector>

#include "toolkit/PoXtElementData.h"

// The selected index is kept as set, even beyond the entries; a view then
// shows no entry as chosen.
class PoXtChoiceButtonData : public PoXtElementData {
public:
  PoXtChoiceButtonData(const char* label = nullptr, int count = 0,
                       const char* const* texts = nullptr, int selected = 0);

  Kind getKind() const override { return CHOICE_BUTTON; }
  PoXtElementData* copy() const override;

  int getSelectedItem() const { return selected; }
  void setSelectedItem(int index);
  int getNumItems() const { return static_cast<int>(items.size()); }
  // The text of entry index, or nullptr when there is no such entry.
  const char* getItem(int index) const;

private:
  std::vector<std::string> items;
  int selected;
};

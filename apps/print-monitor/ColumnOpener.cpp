// ColumnOpener: opening a folded column by its toggle, as a user presses it, and folding it back at the end.
#include "ColumnOpener.h"

#include <algorithm>

#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtFoldToggleData.h"

namespace {

PoXtFoldToggleData* toggleWithKey(PoXtDialog* dialog, unsigned long key, int* index) {
  *index = dialog->findElementKey(key);
  PoXtElementData* element = dialog->get1Value(*index);
  if (!element || element->getKind() != PoXtElementData::FOLD_TOGGLE) return nullptr;
  return static_cast<PoXtFoldToggleData*>(element);
}

}  // namespace

int ColumnOpener::open(PoXtDialog* dialog, unsigned long toggleKey) {
  int index = -1;
  PoXtFoldToggleData* toggle = toggleWithKey(dialog, toggleKey, &index);
  if (!toggle) return -1;
  if (!toggle->isUnfolded()) {
    dialog->valueChangedByUser(index);
    opened.emplace_back(dialog, toggleKey);
  }
  return index;
}

void ColumnOpener::handOver(PoXtDialog* dialog, unsigned long toggleKey) {
  std::erase(opened, std::make_pair(dialog, toggleKey));
}

void ColumnOpener::foldBack() {
  // The last opened first, as a user would close them.
  for (auto column = opened.rbegin(); column != opened.rend(); ++column) {
    int index = -1;
    PoXtFoldToggleData* toggle = toggleWithKey(column->first, column->second, &index);
    if (toggle && toggle->isUnfolded()) column->first->valueChangedByUser(index);
  }
  opened.clear();
}

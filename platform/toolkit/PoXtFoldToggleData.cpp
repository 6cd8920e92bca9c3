// PoXtFoldToggleData: a column's fold toggle and its folded or unfolded state.
#include "toolkit/PoXtFoldToggleData.h"

PoXtFoldToggleData::PoXtFoldToggleData(const char* label, int unfolded)
    : PoXtElementData(label), unfolded(unfolded != 0) {}

PoXtElementData* PoXtFoldToggleData::copy() const { return new PoXtFoldToggleData(*this); }

void PoXtFoldToggleData::setUnfolded(int newUnfolded) {
  newUnfolded = newUnfolded != 0;
  if (newUnfolded == unfolded) return;
  unfolded = newUnfolded;
  changed();
}

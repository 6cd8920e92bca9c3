// PoXtFoldToggleData: the header of a menu column, pressed to fold or unfold it.
#pragma once

#include "toolkit/PoXtElementData.h"

// A fold toggle belongs to the toolkit: pressing it (valueChangedByUser on its
// index) folds or unfolds its column in place and runs none of the dialog's
// value-changed callbacks. Its label is the column's toggle name.
class PoXtFoldToggleData : public PoXtElementData {
public:
  explicit PoXtFoldToggleData(const char* label = nullptr, int unfolded = 0);

  Kind getKind() const override { return FOLD_TOGGLE; }
  PoXtElementData* copy() const override;

  int isUnfolded() const { return unfolded; }
  void setUnfolded(int unfolded);

private:
  int unfolded;
};

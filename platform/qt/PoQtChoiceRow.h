// PoQtChoiceRow: a choice of one entry as a QComboBox.
#pragma once

#include "qt/PoQtElementRow.h"

class QComboBox;

// The choice is reported when the user activates an entry (from the list,
// or with the arrow keys on the closed box) other than the one selected.
// A selected index beyond the entries shows no entry.
class PoQtChoiceRow : public PoQtElementRow {
public:
  PoQtChoiceRow(PoQtDialogWindow* window, const PoXtElementData& element);

private:
  void showElement(const PoXtElementData& element) override;
  void activated(int index);

  QComboBox* combo;
};

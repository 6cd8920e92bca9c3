// PoQtFoldToggleRow: a column's fold toggle as a header with an arrow and the column's name.
#pragma once

#include "qt/PoQtElementRow.h"

class QToolButton;

// The header spans its row; the arrow points right while the column is
// folded and down while it is unfolded. A click reports the press, which the
// toolkit turns into folding or unfolding the column.
class PoQtFoldToggleRow : public PoQtElementRow {
public:
  PoQtFoldToggleRow(PoQtDialogWindow* window, const PoXtElementData& element);

private:
  void showElement(const PoXtElementData& element) override;
  void clicked();

  QToolButton* header;
};

// PoQtToggleRow: a two-state button as a QPushButton that shows the current state's text.
#pragma once

#include "qt/PoQtElementRow.h"

class QPushButton;

// A click flips the state (0 to 1, any other state to 0) and reports it.
class PoQtToggleRow : public PoQtElementRow {
public:
  PoQtToggleRow(PoQtDialogWindow* window, const PoXtElementData& element);

private:
  void showElement(const PoXtElementData& element) override;
  void clicked();

  QPushButton* button;
};

// PoQtTriggerRow: a push button as a QPushButton with the element's button text.
#pragma once

#include "qt/PoQtElementRow.h"

class QPushButton;

// A click reports the press. A button without a label spans its row (the
// monitors' "* Cancel *" and "* Accept *").
class PoQtTriggerRow : public PoQtElementRow {
public:
  PoQtTriggerRow(PoQtDialogWindow* window, const PoXtElementData& element);

private:
  void showElement(const PoXtElementData& element) override;
  void clicked();

  QPushButton* button;
};

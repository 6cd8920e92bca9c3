// PoQtEditTextRow: a one-line text field as a QLineEdit as wide as the element's width in
// characters.
#pragma once

#include "qt/PoQtElementRow.h"

class QLineEdit;

// The text is reported when the user commits it (Enter, or leaving the field)
// and only when it differs from the element's text.
class PoQtEditTextRow : public PoQtElementRow {
public:
  PoQtEditTextRow(PoQtDialogWindow* window, const PoXtElementData& element);

private:
  void showElement(const PoXtElementData& element) override;
  void committed();

  QLineEdit* edit;
  int widthShown = -1;
};

// PoQtTriggerRow: shows the button text and reports each click.
#include "qt/PoQtTriggerRow.h"

#include <QPushButton>

#include "toolkit/PoXtTriggerButtonData.h"

// Shows a push button and reports its clicks as user edits. Whether the row has a label column is
// settled here from the element's first label, so a later update cannot add or drop it.
PoQtTriggerRow::PoQtTriggerRow(PoQtDialogWindow* window, const PoXtElementData& element)
    : PoQtElementRow(window, *element.getLabel() != '\0'), button(new QPushButton(parentWidget())) {
  setField(button, button);
  connect(button, &QPushButton::clicked, this, &PoQtTriggerRow::clicked);
}

void PoQtTriggerRow::showElement(const PoXtElementData& element) {
  button->setText(buttonText(static_cast<const PoXtTriggerButtonData&>(element).getButtonLabel()));
}

void PoQtTriggerRow::clicked() {
  // The element is looked up first, so a press without one never puts the window's question to the
  // user.
  if (currentElement(PoXtElementData::TRIGGER_BUTTON) && pressAllowed()) reportEdit();
}

// PoQtElementRow: the label, the row factory by element kind, and the edit report shared by every
// row.
#include "qt/PoQtElementRow.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>

#include "qt/PoQtChoiceRow.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtEditTextRow.h"
#include "qt/PoQtFoldToggleRow.h"
#include "qt/PoQtSliderRow.h"
#include "qt/PoQtToggleRow.h"
#include "qt/PoQtTriggerRow.h"
#include "toolkit/PoXtDialog.h"

// Builds the row for an element's kind and carries what all rows share: the way from the dialog to
// the widgets and back. create constructs the row and then runs update, which needs the field the
// derived constructor passed to setField. A user's edit goes through currentElement to reportEdit,
// and both look up the row's index in the window anew. retire ends that way for good.
PoQtElementRow::PoQtElementRow(PoQtDialogWindow* window, bool withLabel)
    : QObject(window), window(window) {
  if (withLabel) label = new QLabel(window);
}

PoQtElementRow::~PoQtElementRow() = default;

PoQtElementRow* PoQtElementRow::create(PoQtDialogWindow* window, const PoXtElementData& element) {
  PoQtElementRow* row = nullptr;
  switch (element.getKind()) {
    case PoXtElementData::EDIT_TEXT:
      row = new PoQtEditTextRow(window, element);
      break;
    case PoXtElementData::INT_SLIDER:
    case PoXtElementData::REAL_SLIDER:
      row = new PoQtSliderRow(window, element);
      break;
    case PoXtElementData::CHOICE_BUTTON:
      row = new PoQtChoiceRow(window, element);
      break;
    case PoXtElementData::TOGGLE_BUTTON:
      row = new PoQtToggleRow(window, element);
      break;
    case PoXtElementData::TRIGGER_BUTTON:
      row = new PoQtTriggerRow(window, element);
      break;
    case PoXtElementData::FOLD_TOGGLE:
      row = new PoQtFoldToggleRow(window, element);
      break;
  }
  // showElement is virtual and uses the derived row's widgets, so the first update has to wait
  // until the constructor is done.
  row->update(element);
  return row;
}

void PoQtElementRow::update(const PoXtElementData& element) {
  // Field and focus may be one widget. The blockers then nest: they end in reverse order and each
  // restores the state it found, so signals stay blocked until both are gone.
  const QSignalBlocker blockField(field);
  const QSignalBlocker blockFocus(focus);
  if (label) {
    // The label's buddy is the focus widget, so a '&' must be doubled.
    label->setText(buttonText(element.getLabel()));
  }
  showElement(element);
}

QWidget* PoQtElementRow::parentWidget() const { return window; }

void PoQtElementRow::setField(QWidget* newField, QWidget* focusWidget) {
  field = newField;
  focus = focusWidget;
  if (label) label->setBuddy(focus);
}

// The kind is compared because callers cast the result to that kind's class without a check of
// their own.
PoXtElementData* PoQtElementRow::currentElement(PoXtElementData::Kind kind) const {
  if (retired) return nullptr;
  PoXtDialog* dialog = window->getDialog();
  int index = window->indexOf(this);
  if (!dialog || index < 0) return nullptr;
  PoXtElementData* element = dialog->get1Value(index);
  return element && element->getKind() == kind ? element : nullptr;
}

void PoQtElementRow::reportEdit() const {
  PoXtDialog* dialog = window->getDialog();
  int index = window->indexOf(this);
  if (retired || !dialog || index < 0) return;
  // The callbacks may remove this row, or destroy the dialog and its window's
  // rows with it; both are only retired meanwhile, so nothing here is used
  // after the call.
  dialog->valueChangedByUser(index);
}

bool PoQtElementRow::pressAllowed() const {
  int index = window->indexOf(this);
  return !retired && index >= 0 && window->pressAllowed(index);
}

void PoQtElementRow::retire() {
  if (retired) return;
  retired = true;
  // Hiding a line edit that has the focus can finish its editing, so the connections to this row
  // are cut before the widgets are hidden.
  if (focus) QObject::disconnect(focus, nullptr, this, nullptr);
  // A focus widget inside the field, such as the slider in its box, is deleted with the field as
  // its child.
  for (QWidget* widget : {static_cast<QWidget*>(label), field}) {
    if (!widget) continue;
    widget->hide();
    widget->deleteLater();
  }
  deleteLater();
}

QString PoQtElementRow::buttonText(const char* text) {
  // A null text gives an empty one; "A & B" becomes "A && B", which a button draws with a single
  // '&'.
  return QString::fromUtf8(text ? text : "").replace(QLatin1Char('&'), QLatin1String("&&"));
}

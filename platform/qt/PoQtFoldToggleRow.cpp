// PoQtFoldToggleRow: shows a column's name and fold state, reports a press of its header.
#include "qt/PoQtFoldToggleRow.h"

#include <QToolButton>

#include "toolkit/PoXtFoldToggleData.h"

// Draws the fold header as a flat tool button and passes its click on as a user edit. The click
// leaves the arrow alone: it turns when an update brings the element's new state to showElement.
PoQtFoldToggleRow::PoQtFoldToggleRow(PoQtDialogWindow* window, const PoXtElementData&)
    : PoQtElementRow(window, false), header(new QToolButton(parentWidget())) {
  header->setAutoRaise(true);
  header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // A tool button by default takes the focus from Tab but not from a click.
  header->setFocusPolicy(Qt::StrongFocus);
  QFont font = header->font();
  font.setBold(true);
  header->setFont(font);
  setField(header, header);
  connect(header, &QToolButton::clicked, this, &PoQtFoldToggleRow::clicked);
}

void PoQtFoldToggleRow::showElement(const PoXtElementData& element) {
  const auto& toggle = static_cast<const PoXtFoldToggleData&>(element);
  header->setText(buttonText(toggle.getLabel()));
  header->setArrowType(toggle.isUnfolded() ? Qt::DownArrow : Qt::RightArrow);
}

void PoQtFoldToggleRow::clicked() {
  if (currentElement(PoXtElementData::FOLD_TOGGLE)) reportEdit();
}

// PoQtToggleRow: shows the state's text and flips the state on a click.
#include "qt/PoQtToggleRow.h"

#include <QPushButton>

#include <algorithm>

#include "toolkit/PoXtToggleButtonData.h"

PoQtToggleRow::PoQtToggleRow(PoQtDialogWindow* window, const PoXtElementData&)
    : PoQtElementRow(window, true), button(new QPushButton(parentWidget())) {
  setField(button, button);
  connect(button, &QPushButton::clicked, this, &PoQtToggleRow::clicked);
}

void PoQtToggleRow::showElement(const PoXtElementData& element) {
  const auto& toggle = static_cast<const PoXtToggleButtonData&>(element);
  button->setText(buttonText(toggle.getCurrentText()));
  // The button is as wide as the longer of its two texts, so it does not
  // change its size when it flips.
  QFontMetrics metrics = button->fontMetrics();
  int widest = 0;
  for (int state = 0; state < 2; ++state)
    widest =
        std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(toggle.getStateText(state))));
  button->setMinimumWidth(widest + 24);
  button->setToolTip(QStringLiteral("Click for \"%1\"")
                         .arg(QString::fromUtf8(toggle.getStateText(toggle.getState() ? 0 : 1))));
}

void PoQtToggleRow::clicked() {
  auto* toggle = static_cast<PoXtToggleButtonData*>(currentElement(PoXtElementData::TOGGLE_BUTTON));
  if (!toggle) return;
  toggle->setState(toggle->getState() ? 0 : 1);
  reportEdit();
}

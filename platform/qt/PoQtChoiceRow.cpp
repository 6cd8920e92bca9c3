// PoQtChoiceRow: shows the entries and the selected one, reports the entry the user picks.
#include "qt/PoQtChoiceRow.h"

#include <QComboBox>

#include "toolkit/PoXtChoiceButtonData.h"

// Mirrors a choice element in a combo box and carries the user's pick back. showElement fills the
// box from the element; activated stores the pick and reports it. QComboBox::activated fires on
// user action alone, so setCurrentIndex in showElement causes no report.
PoQtChoiceRow::PoQtChoiceRow(PoQtDialogWindow* window, const PoXtElementData&)
    : PoQtElementRow(window, true), combo(new QComboBox(parentWidget())) {
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setField(combo, combo);
  connect(combo, &QComboBox::activated, this, &PoQtChoiceRow::activated);
}

void PoQtChoiceRow::showElement(const PoXtElementData& element) {
  const auto& choice = static_cast<const PoXtChoiceButtonData&>(element);
  QStringList entries;
  for (int i = 0; i < choice.getNumItems(); ++i) entries << QString::fromUtf8(choice.getItem(i));
  QStringList shown;
  for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
  // Refilled only when the texts differ, so a mere change of selection leaves the list as it is.
  if (entries != shown) {
    combo->clear();
    combo->addItems(entries);
  }
  int selected = choice.getSelectedItem();
  combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
}

void PoQtChoiceRow::activated(int index) {
  auto* choice = static_cast<PoXtChoiceButtonData*>(currentElement(PoXtElementData::CHOICE_BUTTON));
  if (!choice || index < 0 || index == choice->getSelectedItem()) return;
  // Stored before the report, so that whoever handles it can read the new selection.
  choice->setSelectedItem(index);
  reportEdit();
}

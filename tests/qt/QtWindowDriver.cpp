// QtWindowDriver: finds rows through the model and works their widgets with QTest.
#include "QtWindowDriver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "qt/PoQtDialogWindow.h"
#include "support/DialogDriver.h"

namespace {

// Qt label and button texts write a literal ampersand as "&&", so "Pen && Ink" comes back as "Pen
// & Ink". The replacement works on a copy because it edits the string in place.
std::string shown(const QString& text) {
  return QString(text).replace(QLatin1String("&&"), QLatin1String("&")).toStdString();
}

}  // namespace

PoQtElementRow* QtWindowDriver::row(const std::string& name) const {
  if (!window->getDialog()) return nullptr;
  // The index found in the model is used as the window's row number, so both must count elements
  // in the same order.
  return window->getRow(DialogDriver(window->getDialog()).find(name));
}

void QtWindowDriver::click(const std::string& name) const {
  // A missing row or wrong widget type has already failed the test inside widget(), so null is
  // just skipped.
  if (auto* button = widget<QAbstractButton>(name)) QTest::mouseClick(button, Qt::LeftButton);
}

void QtWindowDriver::type(const std::string& name, const std::string& text) const {
  QLineEdit* edit = widget<QLineEdit>(name);
  if (!edit) return;
  QTest::mouseClick(edit, Qt::LeftButton);
  // With the old text selected, the first typed key replaces it instead of adding to it.
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromStdString(text));
  QTest::keyClick(edit, Qt::Key_Return);
}

void QtWindowDriver::key(const std::string& name, int key) const {
  PoQtElementRow* found = row(name);
  if (found) QTest::keyClick(found->getFocusWidget(), static_cast<Qt::Key>(key));
}

std::vector<std::string> QtWindowDriver::shownLayout() const {
  struct Shown {
    int top;
    std::string text;
  };
  std::vector<Shown> rows;
  for (int i = 0; i < window->getNumRows(); ++i) {
    PoQtElementRow* row = window->getRow(i);
    QWidget* field = row->getField();
    // Mapped to the window, the heights of fields with different parents can be compared.
    int top = field->mapTo(window, QPoint(0, 0)).y();
    if (row->getLabel()) {
      rows.push_back({top, shown(row->getLabel()->text())});
    } else if (auto* button = qobject_cast<QAbstractButton*>(row->getFocusWidget())) {
      bool header = button->inherits("QToolButton");
      rows.push_back({top, header ? "[" + shown(button->text()) + "]" : shown(button->text())});
    }
  }
  // Stable, so rows at the same height keep their index order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Shown& a, const Shown& b) { return a.top < b.top; });
  std::vector<std::string> texts;
  for (const Shown& row : rows) texts.push_back(row.text);
  return texts;
}

std::vector<std::string> QtWindowDriver::modelLayout() const {
  std::vector<std::string> layout = DialogDriver(window->getDialog()).layout();
  // "[Pens]+" becomes "[Pens]", the form shownLayout gives a header.
  for (std::string& line : layout)
    if (line.size() > 2 && line.front() == '[' && line.back() == '+') line.pop_back();
  return layout;
}

// PoQtDialogWindow: rows in a form layout that follow the dialog's reports, the close control and
// the keys.
#include "qt/PoQtDialogWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "qt/PoQtElementRow.h"
#include "qt/PoQtView.h"
#include "toolkit/PoXtTriggerButtonData.h"

namespace {

// The monitors' Cancel button: its ID, and the text it shows.
constexpr int cancelID = -10;
constexpr const char* cancelText = "* Cancel *";

}  // namespace

PoQtDialogWindow::PoQtDialogWindow(PoXtDialog* dialog, PoQtView* view)
    : QWidget(nullptr),
      dialog(dialog),
      view(view),
      scroll(new QScrollArea(this)),
      content(new QWidget),
      form(new QFormLayout(content)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  outer->addWidget(scroll);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setRowWrapPolicy(QFormLayout::DontWrapRows);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  elementsInserted(dialog, 0, dialog->getNum());
  titleChanged(dialog);
  applySizing();
  dialog->addObserver(this);
  if (dialog->isVisible()) visibilityChanged(dialog, true);
}

PoQtDialogWindow::~PoQtDialogWindow() {
  if (dialog) dialog->removeObserver(this);
  // Before the widgets go: a focused field losing its focus would report.
  for (PoQtElementRow* row : rows) row->retire();
  rows.clear();
}

PoQtElementRow* PoQtDialogWindow::getRow(int index) const {
  if (index < 0 || index >= getNumRows()) return nullptr;
  return rows[index];
}

int PoQtDialogWindow::indexOf(const PoQtElementRow* row) const {
  auto found = std::find(rows.begin(), rows.end(), row);
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int PoQtDialogWindow::findCancelButton() const {
  if (!dialog) return -1;
  for (int i = 0; i < dialog->getNum(); ++i) {
    PoXtElementData* element = dialog->get1Value(i);
    if (element->getKind() != PoXtElementData::TRIGGER_BUTTON) continue;
    auto* button = static_cast<PoXtTriggerButtonData*>(element);
    if (button->getID() == cancelID || std::strcmp(button->getButtonLabel(), cancelText) == 0)
      return i;
  }
  return -1;
}

void PoQtDialogWindow::addBesideField(int index, QWidget* widget) {
  PoQtElementRow* row = getRow(index);
  if (!row) {
    delete widget;
    return;
  }
  QLayoutItem* item = form->itemAt(index, row->getLabel() ? QFormLayout::FieldRole
                                                          : QFormLayout::SpanningRole);
  if (!item || item->widget() != row->getField()) {
    delete widget;
    return;
  }
  // The field and the widget in a box of their own, in the field's place;
  // the box goes with the row's field.
  auto* box = new QWidget(this);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  form->removeItem(item);
  delete item;
  line->addWidget(row->getField());
  line->addWidget(widget);
  line->addStretch(1);
  connect(row->getField(), &QObject::destroyed, box, &QObject::deleteLater);
  form->setWidget(index, row->getLabel() ? QFormLayout::FieldRole : QFormLayout::SpanningRole, box);
  box->show();
  widget->show();
}

void PoQtDialogWindow::closeEvent(QCloseEvent* event) {
  if (!dialog) {
    QWidget::closeEvent(event);
    return;
  }
  // The toolkit hides its window, and this window follows; a dialog that
  // stays visible keeps the window open.
  dialog->closeWindowByUser();
  if (dialog && dialog->isVisible())
    event->ignore();
  else
    event->accept();
}

void PoQtDialogWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (dialog) {
        int cancel = findCancelButton();
        if (cancel >= 0)
          dialog->valueChangedByUser(cancel);
        else
          dialog->closeWindowByUser();
      }
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A focused button ignores Enter outside a QDialog; here it presses it.
      if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
        button->click();
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void PoQtDialogWindow::elementsInserted(PoXtDialog* from, int index, int count) {
  for (int i = index; i < index + count; ++i) {
    PoXtElementData* element = from->get1Value(i);
    if (!element) continue;
    PoQtElementRow* row = PoQtElementRow::create(this, *element);
    rows.insert(rows.begin() + i, row);
    if (row->getLabel())
      form->insertRow(i, row->getLabel(), row->getField());
    else
      form->insertRow(i, row->getField());
    // The layout would show them only when the events are next processed,
    // and until then it leaves them out of the window's size.
    if (row->getLabel()) row->getLabel()->show();
    row->getField()->show();
  }
  linkTabOrder();
}

void PoQtDialogWindow::elementsRemoved(PoXtDialog*, int index, int count) {
  for (int i = 0; i < count && index < getNumRows(); ++i) {
    PoQtElementRow* row = rows[index];
    rows.erase(rows.begin() + index);
    QFormLayout::TakeRowResult taken = form->takeRow(index);
    delete taken.labelItem;
    delete taken.fieldItem;
    row->retire();
  }
  linkTabOrder();
}

void PoQtDialogWindow::elementChanged(PoXtDialog* from, int index) {
  PoQtElementRow* row = getRow(index);
  PoXtElementData* element = from->get1Value(index);
  if (row && element) row->update(*element);
}

void PoQtDialogWindow::visibilityChanged(PoXtDialog*, bool visible) {
  if (!visible) {
    hide();
    return;
  }
  applySizing();
  if (!placed) {
    placed = true;
    if (view) view->placeWindow(this);
  }
  show();
}

void PoQtDialogWindow::titleChanged(PoXtDialog* from) {
  setWindowTitle(QString::fromUtf8(from->getTitle()));
  applySizing();
}

void PoQtDialogWindow::resizeRequested(PoXtDialog*) { applySizing(); }

void PoQtDialogWindow::dialogDestroyed(PoXtDialog*) {
  dialog = nullptr;
  for (PoQtElementRow* row : rows) {
    QFormLayout::TakeRowResult taken = form->takeRow(0);
    delete taken.labelItem;
    delete taken.fieldItem;
    row->retire();
  }
  rows.clear();
  hide();
  if (view) view->windowGone(this);
}

void PoQtDialogWindow::linkTabOrder() {
  QWidget* previous = nullptr;
  for (PoQtElementRow* row : rows) {
    QWidget* focus = row->getFocusWidget();
    if (!focus) continue;
    if (previous) QWidget::setTabOrder(previous, focus);
    previous = focus;
  }
}

// Sized by its elements, the window is as large as its rows need and no
// larger, after every change (a column folded shrinks it); otherwise the
// user sizes it, no smaller than the rows need. Either way within the
// screen, where the rows scroll.
void PoQtDialogWindow::applySizing() {
  bool byElements = dialog && dialog->isResizedByXtElement();
  form->setSizeConstraint(byElements ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
  form->invalidate();
  form->activate();
  if (byElements) {
    setFixedSize(sizeHint());
  } else {
    setMinimumSize(fitted(content->minimumSizeHint()));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (!fitsScreen || !isWindow() || !isVisible()) return;
  // Grown past the screen's edge: back onto it.
  QScreen* shown = screen();
  if (!shown) return;
  QRect space = shown->availableGeometry();
  QRect frame = frameGeometry();
  QPoint at = frame.topLeft();
  if (frame.right() > space.right())
    at.setX(std::max(space.left(), space.right() + 1 - frame.width()));
  if (frame.bottom() > space.bottom())
    at.setY(std::max(space.top(), space.bottom() + 1 - frame.height()));
  if (at != frame.topLeft()) move(at);
}

void PoQtDialogWindow::setFitsTheScreen(bool fits) {
  if (fits == fitsScreen) return;
  fitsScreen = fits;
  applySizing();
}

QSize PoQtDialogWindow::sizeHint() const { return fitted(content->sizeHint()); }

QSize PoQtDialogWindow::fitted(QSize size) const {
  if (!fitsScreen) return size;
  QScreen* shown = screen();
  if (!shown) return size;
  // Room for the title beside the buttons a window manager puts there.
  int title = fontMetrics().horizontalAdvance(windowTitle()) + 120;
  QSize space = shown->availableGeometry().size();
  // Less the frame a window manager adds (none without one).
  space -= frameGeometry().size() - geometry().size();
  int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  QSize result(std::max(size.width(), title), size.height());
  if (result.height() > space.height()) {
    result.setHeight(space.height());
    result.rwidth() += bar;
  }
  if (result.width() > space.width()) {
    result.setWidth(space.width());
    result.setHeight(std::min(space.height(), result.height() + bar));
  }
  return result;
}

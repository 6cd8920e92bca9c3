// PoQtView: opens, places and deletes the windows of the toolkit's top-level dialogs.
#include "qt/PoQtView.h"

#include <QGuiApplication>
#include <QScreen>

#include "qt/PoQtDialogWindow.h"
#include "toolkit/PoXtDialog.h"

PoQtView::PoQtView(QObject* parent) : QObject(parent) {
  PoXtDialog::setDialogCreatedCallback(dialogCreatedCB, this);
  // A copy: the toolkit refills its list at each call.
  const std::vector<PoXtDialog*> alive = PoXtDialog::getTopLevelDialogs();
  for (PoXtDialog* dialog : alive) open(dialog);
}

PoQtView::~PoQtView() {
  PoXtDialog::setDialogCreatedCallback(nullptr, nullptr);
  for (const QPointer<PoQtDialogWindow>& window : windows) delete window.data();
}

void PoQtView::dialogCreatedCB(void* data, PoXtDialog* dialog) {
  HWND window = dialog->getBaseWidget();
  if (window && window->isTopLevel()) static_cast<PoQtView*>(data)->open(dialog);
}

void PoQtView::open(PoXtDialog* dialog) {
  if (getWindow(dialog)) return;
  windows.push_back(new PoQtDialogWindow(dialog, this));
}

PoQtDialogWindow* PoQtView::getWindow(const PoXtDialog* dialog) const {
  if (!dialog) return nullptr;
  for (const QPointer<PoQtDialogWindow>& window : windows)
    if (window && window->getDialog() == dialog) return window;
  return nullptr;
}

std::vector<PoQtDialogWindow*> PoQtView::getWindows() const {
  std::vector<PoQtDialogWindow*> live;
  for (const QPointer<PoQtDialogWindow>& window : windows)
    if (window && window->getDialog()) live.push_back(window);
  return live;
}

void PoQtView::placeWindow(PoQtDialogWindow* window) {
  QRect taken;
  PoQtDialogWindow* newest = nullptr;
  for (const QPointer<PoQtDialogWindow>& other : windows) {
    if (!other || other == window || !other->isVisible()) continue;
    taken |= other->frameGeometry();
    newest = other;
  }
  // The first window goes where the window system puts it.
  if (!newest) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect space = screen ? screen->availableGeometry() : QRect();
  QPoint at(taken.right() + 12, taken.top());
  // No room to the right: down and right of the newest window instead.
  if (space.isValid() && at.x() + window->sizeHint().width() > space.right() + 1)
    at = newest->frameGeometry().topLeft() + QPoint(40, 40);
  window->move(at);
}

void PoQtView::windowGone(PoQtDialogWindow* window) {
  std::erase_if(windows, [](const QPointer<PoQtDialogWindow>& w) { return w.isNull(); });
  // Not at once: the dialog may be destroyed from inside one of this
  // window's own signals.
  window->deleteLater();
}

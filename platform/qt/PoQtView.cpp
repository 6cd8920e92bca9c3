// PoQtView: opens, places and deletes the windows of the toolkit's top-level dialogs.
#include "qt/PoQtView.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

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
  auto* window = new PoQtDialogWindow(dialog, this);
  windows.push_back(window);
  emit windowOpened(window);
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
    // A window taken into another (the monitor's, beside its preview) takes
    // the room of the one that holds it.
    taken |= other->window()->frameGeometry();
    newest = other;
  }
  // The first window goes where the window system puts it.
  if (!newest) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect space = screen ? screen->availableGeometry() : QRect();
  QSize size = window->sizeHint();
  QPoint at(taken.right() + 12, taken.top());
  if (space.isValid() && at.x() + size.width() > space.right() + 1) {
    // No room to the right: to the left, or else down and right of the
    // newest window.
    at.setX(taken.left() - 12 - size.width());
    if (at.x() < space.left())
      at = newest->window()->frameGeometry().topLeft() + QPoint(40, 40);
  }
  // Within the screen, as far as the window fits on it.
  if (space.isValid()) {
    at.setX(std::max(space.left(), std::min(at.x(), space.right() + 1 - size.width())));
    at.setY(std::max(space.top(), std::min(at.y(), space.bottom() + 1 - size.height())));
  }
  window->move(at);
}

void PoQtView::windowGone(PoQtDialogWindow* window) {
  std::erase_if(windows, [](const QPointer<PoQtDialogWindow>& w) { return w.isNull(); });
  // Not at once: the dialog may be destroyed from inside one of this
  // window's own signals.
  window->deleteLater();
}

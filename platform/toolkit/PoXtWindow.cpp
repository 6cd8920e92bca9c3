// PoXtWindow: the headless window record and the bookkeeping that keeps handles to it honest.
#include "toolkit/PoXtWindow.h"

#include "toolkit/SoWinComponent.h"

PoXtWindow::PoXtWindow(PoXtWindow* parent, bool topLevel, SoWinComponent* owner)
    : parent(parent), topLevel(topLevel), owner(owner) {
  liveWindows().push_back(this);
}

PoXtWindow::~PoXtWindow() {
  auto& windows = liveWindows();
  std::erase(windows, this);
  // A destroyed window is no one's parent any more, and no component may keep
  // its handle (a monitor's base widget is the window of a dialog it deletes).
  for (PoXtWindow* window : windows)
    if (window->parent == this) window->parent = nullptr;
  SoWinComponent::windowDestroyed(this);
}

std::vector<PoXtWindow*>& PoXtWindow::liveWindows() {
  static std::vector<PoXtWindow*> windows;
  return windows;
}

void PoXtWindow::setTitle(const char* newTitle) {
  std::string text = newTitle ? newTitle : "";
  if (text == title) return;
  title = std::move(text);
  SoWinComponent::windowTitleSet(this);
}

void PoXtWindow::setVisible(bool newVisible) {
  if (newVisible == visible) return;
  visible = newVisible;
  SoWinComponent::windowVisibilitySet(this);
}

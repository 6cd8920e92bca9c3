// SoWinComponent: the component base, its shell window, base widget, title and visibility.
#include "toolkit/SoWinComponent.h"

#include <algorithm>

// Ties components to windows through a list of the live ones, which lets a window report its
// title, visibility and destruction to the components whose base widget it is. A change made here
// goes to the window and comes back through the static window functions, which call the virtual
// hooks. Those hooks may create or destroy components, so the functions walk a snapshot and check
// each entry again before using it. The constructor makes at most a shell and leaves the base
// widget null, so show and hide do nothing until setBaseWidget has been called.
SoWinComponent::SoWinComponent(HWND parent, const char* name, int buildInsideParent, int embed)
    : parentWidget(parent), embedded(embed), widgetName(name ? name : "") {
  if (!parent || !buildInsideParent) {
    shellWindow = new PoXtWindow(parent, true, this);
    createdShell = 1;
  }
  liveComponents().push_back(this);
}

SoWinComponent::~SoWinComponent() {
  // Leaving the list first keeps windowDestroyed, which the delete below sets off, from calling
  // hooks on this half-destroyed object. A shell destroyed earlier was already set to null there,
  // so it is not deleted twice.
  std::erase(liveComponents(), this);
  delete shellWindow;
}

std::vector<SoWinComponent*>& SoWinComponent::liveComponents() {
  static std::vector<SoWinComponent*> components;
  return components;
}

void SoWinComponent::show() {
  if (!baseWidget) return;
  baseWidget->setVisible(true);
  if (!realized) {
    // Set before the hook, so a show() from inside the hook does not run it again. Without a base
    // widget this point is not reached, and the hook waits for a later show().
    realized = true;
    afterRealizeHook();
  }
}

void SoWinComponent::hide() {
  if (baseWidget) baseWidget->setVisible(false);
}

int SoWinComponent::isVisible() const { return baseWidget && baseWidget->isVisible(); }

void SoWinComponent::setTitle(const char* newTitle) {
  title = newTitle ? newTitle : "";
  // The windows report the change back; this component tells of it once, below.
  settingTitle = true;
  if (baseWidget) baseWidget->setTitle(title.c_str());
  if (shellWindow && shellWindow != baseWidget) shellWindow->setTitle(title.c_str());
  settingTitle = false;
  titleChanged();
}

const char* SoWinComponent::getTitle() const { return title.c_str(); }

void SoWinComponent::setIconTitle(const char* newTitle) { iconTitle = newTitle ? newTitle : ""; }

const char* SoWinComponent::getIconTitle() const { return iconTitle.c_str(); }

void SoWinComponent::closeWindowByUser() { windowCloseAction(); }

// The qualified call bypasses a derived hide(), yet the derived class still hears of the change
// through baseWidgetVisibilityChanged.
void SoWinComponent::windowCloseAction() { SoWinComponent::hide(); }

void SoWinComponent::afterRealizeHook() {}

const char* SoWinComponent::getDefaultWidgetName() const { return "SoWinComponent"; }

const char* SoWinComponent::getDefaultTitle() const { return getDefaultWidgetName(); }

const char* SoWinComponent::getDefaultIconTitle() const { return getDefaultWidgetName(); }

void SoWinComponent::widgetDestroyed() {}

void SoWinComponent::setBaseWidget(HWND widget) { baseWidget = widget; }

void SoWinComponent::registerWidget(HWND widget) {
  if (widget) registeredWidgets.push_back(widget);
}

void SoWinComponent::unregisterWidget(HWND widget) {
  auto found = std::find(registeredWidgets.begin(), registeredWidgets.end(), widget);
  if (found != registeredWidgets.end()) registeredWidgets.erase(found);
}

void SoWinComponent::setWidgetName(const char* name) { widgetName = name ? name : ""; }

void SoWinComponent::setClassName(const char* name) { className = name ? name : ""; }

void SoWinComponent::titleChanged() {}

void SoWinComponent::baseWidgetVisibilityChanged(bool) {}

namespace {

// The components alive now whose base widget is window; a hook may create or
// destroy components, so callers check each is still alive before using it.
std::vector<SoWinComponent*> showingWindow(const std::vector<SoWinComponent*>& live, HWND window) {
  std::vector<SoWinComponent*> found;
  for (SoWinComponent* component : live)
    if (component->getBaseWidget() == window) found.push_back(component);
  return found;
}

bool isAlive(const std::vector<SoWinComponent*>& live, SoWinComponent* component) {
  return std::find(live.begin(), live.end(), component) != live.end();
}

}  // namespace

void SoWinComponent::windowTitleSet(PoXtWindow* window) {
  auto& live = liveComponents();
  for (SoWinComponent* component : showingWindow(live, window)) {
    // Someone else retitled this component's window (a monitor retitles the
    // window of its dialog): the component's title follows it. A component
    // inside its own setTitle tells of the change itself.
    if (!isAlive(live, component) || component->settingTitle) continue;
    // The titleChanged of an earlier component may have given this one another base widget since
    // the snapshot was taken.
    if (component->getBaseWidget() != window) continue;
    component->title = window->getTitle();
    component->titleChanged();
  }
}

void SoWinComponent::windowVisibilitySet(PoXtWindow* window) {
  auto& live = liveComponents();
  for (SoWinComponent* component : showingWindow(live, window))
    if (isAlive(live, component) && component->getBaseWidget() == window)
      component->baseWidgetVisibilityChanged(window->isVisible());
}

void SoWinComponent::windowDestroyed(PoXtWindow* window) {
  auto& live = liveComponents();
  // No hook runs in this pass, so the live list can be walked directly. Base widgets are left
  // alone because the next pass finds its components by them.
  for (SoWinComponent* component : live) {
    std::erase(component->registeredWidgets, window);
    if (component->parentWidget == window) component->parentWidget = nullptr;
    if (component->shellWindow == window) component->shellWindow = nullptr;
  }
  for (SoWinComponent* component : showingWindow(live, window)) {
    if (!isAlive(live, component) || component->baseWidget != window) continue;
    // Cleared before the hook, so that show() or isVisible() called from it meets null and not the
    // dying window.
    component->baseWidget = nullptr;
    component->widgetDestroyed();
  }
}

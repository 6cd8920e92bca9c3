// SoWinComponent: the base of every toolkit component, a window with a name and a title.
#pragma once

#include <string>
#include <vector>

#include "toolkit/PoXtWindow.h"

// A component keeps its widget name and parent window. When it is not built
// inside a parent (no parent given, or the build-inside-parent flag is 0) it
// makes a top-level shell window of its own and records that it did.
// The base widget is the window that show, hide and isVisible act on.
// A component's title follows the title of its base widget, and it hears of
// every change of its base widget's visibility, whoever makes it.
class SoWinComponent {
public:
  virtual void show();
  virtual void hide();
  virtual ~SoWinComponent();

  SoWinComponent(const SoWinComponent&) = delete;
  SoWinComponent& operator=(const SoWinComponent&) = delete;

  int isVisible() const;
  void setTitle(const char* title);
  const char* getTitle() const;
  void setIconTitle(const char* title);
  const char* getIconTitle() const;

  HWND getBaseWidget() const { return baseWidget; }
  HWND getParentWidget() const { return parentWidget; }
  const char* getWidgetName() const { return widgetName.c_str(); }
  const char* getClassName() const { return className.c_str(); }

  // The user's close control on the component's window: runs windowCloseAction
  // and nothing of the application's.
  void closeWindowByUser();

  // The top-level shell window the component made for itself, if it made one.
  int isTopLevelShell() const { return createdShell; }
  HWND getShellWidget() const { return shellWindow; }
  // The windows given to registerWidget, in the order given.
  const std::vector<HWND>& getRegisteredWidgets() const { return registeredWidgets; }

protected:
  SoWinComponent(HWND parent = nullptr, const char* name = nullptr,
                 int buildInsideParent = 1, int embed = 1);

  virtual void windowCloseAction();
  virtual void afterRealizeHook();
  virtual const char* getDefaultWidgetName() const;
  virtual const char* getDefaultTitle() const;
  virtual const char* getDefaultIconTitle() const;
  virtual void widgetDestroyed();

  void setBaseWidget(HWND widget);
  void registerWidget(HWND widget);
  void unregisterWidget(HWND widget);
  void setWidgetName(const char* name);
  void setClassName(const char* name);

  // Called whenever the title changes, so that a dialog can tell its views.
  virtual void titleChanged();
  // Called whenever the base widget is shown or hidden, by whatever path.
  virtual void baseWidgetVisibilityChanged(bool visible);

private:
  friend class PoXtWindow;
  static std::vector<SoWinComponent*>& liveComponents();
  // Reports from the windows: a title or visibility changed, a window is gone.
  static void windowTitleSet(PoXtWindow* window);
  static void windowVisibilitySet(PoXtWindow* window);
  static void windowDestroyed(PoXtWindow* window);

  HWND parentWidget;
  HWND baseWidget = nullptr;
  HWND shellWindow = nullptr;
  int createdShell = 0;
  int embedded;
  std::string widgetName;
  std::string className;
  std::string title;
  std::string iconTitle;
  std::vector<HWND> registeredWidgets;
  bool realized = false;
  bool settingTitle = false;
};

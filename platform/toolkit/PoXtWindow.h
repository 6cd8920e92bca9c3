// The toolkit's window: the opaque handle that components and dialogs live in.
#pragma once

#include <string>
#include <vector>

class SoWinComponent;

// A window of the headless toolkit. It has a title, a visibility, an optional
// parent window and the component that made it. Views (Qt, or none) render the
// dialogs whose windows these are; the model never draws anything itself.
// A change of title or visibility is reported to the components whose base
// widget the window is, whoever made the change (a monitor shows the window
// of its dialog; the dialog must tell its views).
class PoXtWindow {
public:
  PoXtWindow(PoXtWindow* parent, bool topLevel, SoWinComponent* owner);
  ~PoXtWindow();
  PoXtWindow(const PoXtWindow&) = delete;
  PoXtWindow& operator=(const PoXtWindow&) = delete;

  PoXtWindow* getParent() const { return parent; }
  bool isTopLevel() const { return topLevel; }
  SoWinComponent* getOwner() const { return owner; }

  void setTitle(const char* title);
  const char* getTitle() const { return title.c_str(); }

  void setVisible(bool visible);
  bool isVisible() const { return visible; }

private:
  static std::vector<PoXtWindow*>& liveWindows();

  PoXtWindow* parent;
  bool topLevel;
  SoWinComponent* owner;
  std::string title;
  bool visible = false;
};

// The handle type that the component and dialog interfaces pass around.
typedef PoXtWindow* HWND;

// Tests of SoWinComponent: shell windows, base widget, title, visibility and the close control.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/SoWinComponent.h"

namespace {

// A component as a subclass sees it, with the protected interface opened up
// and its hooks counted.
class TestComponent : public SoWinComponent {
public:
  // The default of 1 for buildInsideParent still gives a shell of its own when the parent is null,
  // so most tests can build a component without arguments.
  explicit TestComponent(HWND parent = nullptr, const char* name = nullptr,
                         int buildInsideParent = 1)
      : SoWinComponent(parent, name, buildInsideParent, 1) {}

  using SoWinComponent::getDefaultIconTitle;
  using SoWinComponent::getDefaultTitle;
  using SoWinComponent::getDefaultWidgetName;
  using SoWinComponent::registerWidget;
  using SoWinComponent::setBaseWidget;
  using SoWinComponent::unregisterWidget;

  // The counters are public so that a test can tell how often a hook ran, not just that it did.
  int realized = 0;
  int destroyedWidgets = 0;
  int titleChanges = 0;

protected:
  void afterRealizeHook() override { ++realized; }
  void widgetDestroyed() override { ++destroyedWidgets; }
  void titleChanged() override { ++titleChanges; }
};

class NamedComponent : public TestComponent {
protected:
  const char* getDefaultWidgetName() const override { return "NamedComponent"; }
};

class StayOpenComponent : public TestComponent {
public:
  int closeRequests = 0;

protected:
  // Does not call the base class action, which would hide the component, so the window stays
  // visible after a close request.
  void windowCloseAction() override { ++closeRequests; }
};

}  // namespace

TEST(SoWinComponentTest, MakesATopLevelShellUnlessBuiltInsideAParent) {
  // Declared before the components that use it, so it is destroyed after them.
  PoXtWindow parent(nullptr, true, nullptr);
  struct Case {
    HWND parent;
    int buildInsideParent;
    int shell;
  };
  const Case cases[] = {
      {nullptr, 1, 1},  // no parent: a window of its own
      {nullptr, 0, 1},
      {&parent, 0, 1},  // a parent, but not built inside it
      {&parent, 1, 0},  // inside the parent: no shell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.parent != nullptr) + " " + std::to_string(c.buildInsideParent));
    // A fresh component for each row, going away at the end of the pass, while the parent window
    // is shared by the rows.
    TestComponent component(c.parent, "name", c.buildInsideParent);
    EXPECT_EQ(component.isTopLevelShell(), c.shell);
    EXPECT_EQ(component.getParentWidget(), c.parent);
    if (c.shell) {
      // Fatal, because the following checks go through this pointer.
      ASSERT_NE(component.getShellWidget(), nullptr);
      EXPECT_TRUE(component.getShellWidget()->isTopLevel());
      // A shell keeps the given parent even though it is a top-level window; with no parent given,
      // both sides are null.
      EXPECT_EQ(component.getShellWidget()->getParent(), c.parent);
      EXPECT_EQ(component.getShellWidget()->getOwner(), &component);
    } else {
      EXPECT_EQ(component.getShellWidget(), nullptr);
    }
  }
}

TEST(SoWinComponentTest, KeepsItsWidgetName) {
  // The temporary lives until the end of the full expression, so the name it returns is still
  // valid while it is compared.
  EXPECT_STREQ(TestComponent(nullptr, "PoPrintMonitor").getWidgetName(), "PoPrintMonitor");
  // A null name reads back as an empty string, so callers can use the result without a null check.
  EXPECT_STREQ(TestComponent().getWidgetName(), "");
}

TEST(SoWinComponentTest, ShowAndHideActOnTheBaseWidget) {
  TestComponent component;
  component.show();  // no base widget yet: nothing to show
  EXPECT_FALSE(component.isVisible());
  EXPECT_EQ(component.realized, 0);

  PoXtWindow window(nullptr, true, &component);
  // The base widget is a window apart from the shell here, which lets the checks below tell the
  // two apart: show makes the base visible and leaves the shell hidden.
  component.setBaseWidget(&window);
  component.show();
  EXPECT_TRUE(component.isVisible());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(component.getShellWidget()->isVisible());
  component.hide();
  EXPECT_FALSE(component.isVisible());
  component.show();
  EXPECT_EQ(component.realized, 1) << "realized once, at the first show";
}

TEST(SoWinComponentTest, TitleGoesToTheBaseWidgetAndTheShell) {
  TestComponent component;
  PoXtWindow window(nullptr, true, &component);
  component.setBaseWidget(&window);
  component.setTitle("HPGL Monitor");
  EXPECT_STREQ(component.getTitle(), "HPGL Monitor");
  EXPECT_STREQ(window.getTitle(), "HPGL Monitor");
  EXPECT_STREQ(component.getShellWidget()->getTitle(), "HPGL Monitor");
  // One setTitle writes to two windows but must count as one title change.
  EXPECT_EQ(component.titleChanges, 1);
  // A null title is taken as an empty one.
  component.setTitle(nullptr);
  EXPECT_STREQ(component.getTitle(), "");
}

TEST(SoWinComponentTest, FollowsTheTitleAnotherComponentGivesItsWindow) {
  TestComponent dialogLike;
  // The base widget is this component's own shell, the window the second component borrows below.
  dialogLike.setBaseWidget(dialogLike.getShellWidget());
  TestComponent monitorLike;
  // Two components now share one base window, though monitorLike still has a shell of its own. The
  // lender is declared first and so outlives the borrower.
  monitorLike.setBaseWidget(dialogLike.getBaseWidget());
  monitorLike.setTitle("CGM Monitor");
  EXPECT_STREQ(dialogLike.getTitle(), "CGM Monitor");
  // The title was set through the other component, so this count shows that dialogLike heard of it
  // through the shared window. Neither component may be told twice.
  EXPECT_EQ(dialogLike.titleChanges, 1);
  EXPECT_EQ(monitorLike.titleChanges, 1);
}

TEST(SoWinComponentTest, DefaultTitlesAreTheDefaultWidgetName) {
  TestComponent plain;
  EXPECT_STREQ(plain.getDefaultWidgetName(), "SoWinComponent");
  EXPECT_STREQ(plain.getDefaultTitle(), "SoWinComponent");
  EXPECT_STREQ(plain.getDefaultIconTitle(), "SoWinComponent");
  NamedComponent named;
  // NamedComponent overrides just getDefaultWidgetName; both titles follow because they are taken
  // from that virtual method.
  EXPECT_STREQ(named.getDefaultTitle(), "NamedComponent");
  EXPECT_STREQ(named.getDefaultIconTitle(), "NamedComponent");
}

TEST(SoWinComponentTest, RegistersAndUnregistersWidgets) {
  TestComponent component;
  PoXtWindow a(nullptr, true, nullptr), b(nullptr, true, nullptr);
  component.registerWidget(&a);
  component.registerWidget(&b);
  component.unregisterWidget(&a);
  component.unregisterWidget(&a);  // no longer there: nothing happens
  ASSERT_EQ(component.getRegisteredWidgets().size(), 1u);
  EXPECT_EQ(component.getRegisteredWidgets()[0], &b);
}

TEST(SoWinComponentTest, CloseControlRunsTheCloseActionWhichHidesByDefault) {
  TestComponent component;
  // Base widget and shell are the same window here, so hiding the base is what closes the shell
  // from view.
  component.setBaseWidget(component.getShellWidget());
  component.show();
  component.closeWindowByUser();
  EXPECT_FALSE(component.isVisible());

  StayOpenComponent stayOpen;
  stayOpen.setBaseWidget(stayOpen.getShellWidget());
  stayOpen.show();
  stayOpen.closeWindowByUser();
  // The request reached the override, which counts it and hides nothing.
  EXPECT_EQ(stayOpen.closeRequests, 1);
  EXPECT_TRUE(stayOpen.isVisible());
}

TEST(SoWinComponentTest, ForgetsABaseWidgetDestroyedUnderIt) {
  // A monitor shows the window of a dialog it deletes before itself.
  TestComponent component;
  // Held by pointer so that it can be destroyed while the component lives. Its owner is null, so
  // the component can learn of the loss only from having the window as base and registered widget.
  auto window = std::make_unique<PoXtWindow>(nullptr, true, nullptr);
  // The child outlives its parent window; unless its parent pointer is cleared, it would be left
  // pointing at freed memory.
  PoXtWindow child(window.get(), false, nullptr);
  component.setBaseWidget(window.get());
  component.registerWidget(window.get());
  component.show();
  window.reset();
  EXPECT_EQ(component.getBaseWidget(), nullptr);
  EXPECT_FALSE(component.isVisible());
  EXPECT_TRUE(component.getRegisteredWidgets().empty());
  // The window was both base widget and registered widget, yet its loss is reported once.
  EXPECT_EQ(component.destroyedWidgets, 1);
  EXPECT_EQ(child.getParent(), nullptr);
  component.hide();  // safe: nothing to hide
}

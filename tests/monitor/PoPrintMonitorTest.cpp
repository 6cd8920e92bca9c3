// The monitor component: layout, file name, Accept and Cancel, targets, action ownership, show and hide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "scene/SoCoordinate3.h"
#include "scene/SoGroup.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoPath.h"
#include "scene/SoPathList.h"
#include "scene/SoSeparator.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/TestMonitors.h"
#include "toolkit/PoXtEditTextData.h"

namespace {

using Layout = std::vector<std::string>;

// Takes an HPGL monitor from its first layout to its destruction and checks what the dialog holds,
// which file Accept writes and who deletes the action. The Accept tests share a fixture: its
// action logs every target it is applied to, and its temporary directory shows which files came of
// it. The other tests make their own monitor and mostly use the driver in place of a user. Nodes
// and paths are reference counted, so a test holds its own reference for as long as it uses one.
const Layout newMonitorLayout = {
    "Filename",  "Unit :", "[Geometry]",        "Orientation :",     "[Border]",
    "[Background]", "[Printing Control]", "Pen Description :", "Priority :", "* Cancel *",
    "* Accept *"};

TEST(PoPrintMonitor, NewMonitorReadsTopToBottom) {
  OpenHPGLMonitor monitor;
  EXPECT_EQ(monitor.driver().layout(), newMonitorLayout);
  EXPECT_EQ(monitor.driver().text("Filename"), "myFile.hpgl");
  EXPECT_STREQ(monitor.currentFileName(), "myFile.hpgl");
  EXPECT_FALSE(monitor.isVisible());
}

TEST(PoPrintMonitor, FixedElementsCarryTheirIDs) {
  OpenHPGLMonitor monitor;
  DialogDriver d = monitor.driver();
  EXPECT_EQ(d.element("Filename")->getID(), PoPrintMonitor::FILENAME_ID);
  EXPECT_EQ(d.element("* Cancel *")->getID(), PoPrintMonitor::CANCEL_ID);
  EXPECT_EQ(d.element("* Accept *")->getID(), PoPrintMonitor::ACCEPT_ID);
  // Written out as numbers, so that a changed constant shows up: type bits 0x08000000 with the
  // item's bit, 0x1 for the unit and 0x10000, the top bit of the full filter 0x1ffff, for the
  // priority.
  EXPECT_EQ(d.element("Unit :")->getID(), 0x08000001);
  EXPECT_EQ(d.element("Priority :")->getID(), 0x08010000);
}

TEST(PoPrintMonitor, FileNameFollowsTheFieldAndSetFileName) {
  OpenHPGLMonitor monitor;
  monitor.driver().type("Filename", "typed.hpgl");
  EXPECT_STREQ(monitor.currentFileName(), "typed.hpgl");
  monitor.setFileName("set.hpgl");
  EXPECT_EQ(monitor.driver().text("Filename"), "set.hpgl");
  EXPECT_STREQ(monitor.currentFileName(), "set.hpgl");
}

// A monitor whose action logs what it is applied to, writing into a temp dir.
class AcceptTest : public ::testing::Test {
protected:
  AcceptTest() {
    action = new RecordingHPGLAction(&log, &destroyed);
    // With flag 1 the monitor owns the action and deletes it. The fixture's pointer is only for
    // looking at it, and is stale once a test sets another action.
    monitor.setAction(action, 1);
    monitor.setFileName(dir.file("out.hpgl").c_str());
    scene = new SoSeparator;
    // This reference keeps the scene alive whichever targets a test sets or clears; the destructor
    // gives it back.
    scene->ref();
    child = new SoGroup;
    scene->addChild(child);
  }
  ~AcceptTest() override { scene->unref(); }

  void accept() { monitor.driver().press("* Accept *"); }
  bool written() const { return std::filesystem::exists(dir.file("out.hpgl")); }

  // The order of the members matters. They are destroyed from last to first, so the monitor goes,
  // and its action with it, while the log and the counter that the action points to still exist.
  TempDir dir;
  std::vector<std::string> log;
  int destroyed = 0;
  OpenHPGLMonitor monitor;
  RecordingHPGLAction* action;
  SoSeparator* scene;
  SoGroup* child;
};

TEST_F(AcceptTest, AcceptWritesTheTargetAndHides) {
  monitor.setApply(scene);
  monitor.show();
  ASSERT_TRUE(monitor.isVisible());
  accept();
  // A single entry: one Accept applies the action once.
  EXPECT_EQ(log, std::vector<std::string>{"node"});
  EXPECT_TRUE(written());
  EXPECT_FALSE(monitor.action()->getVectorOutput()->isOpen());
  EXPECT_FALSE(monitor.isVisible());
}

// With nothing to draw the output is not opened: an earlier drawing of the
// name stays as it was instead of becoming an empty one.
TEST_F(AcceptTest, AcceptWithoutTargetLeavesTheFileAlone) {
  monitor.show();
  accept();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(written()) << "no empty drawing is made";
  EXPECT_FALSE(monitor.isVisible());

  std::ofstream(dir.file("out.hpgl")) << "an earlier drawing";
  // The dialog is hidden by now, and the button still runs the whole of Accept.
  accept();
  EXPECT_EQ(readWholeFile(dir.file("out.hpgl")), "an earlier drawing");
  EXPECT_FALSE(monitor.action()->getVectorOutput()->isOpen());
  EXPECT_EQ(dir.listing(), "out.hpgl") << "and no temporary file is left";
}

// The monitor keeps its own copy of the name: a text changed without a
// report (an application's setString, a view that has not committed) is not
// the name Accept writes to, and the old text's storage can go (under ASan a
// pointer into it would be a use after free). A reported change is taken.
TEST_F(AcceptTest, TheFileNameIsTheMonitorsOwnCopyOfTheField) {
  monitor.setApply(scene);
  PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
  ASSERT_NE(dialog, nullptr);
  // Longer than any in-place string, so that each new text takes new storage.
  const std::string first = std::string(60, 'f') + ".hpgl";
  const std::string second = std::string(200, 's') + ".hpgl";
  monitor.setFileName(dir.file(first).c_str());
  // The file name is the dialog's first element, as the layout above shows.
  auto* field = static_cast<PoXtEditTextData*>(dialog->get1Value(0));
  field->setString(dir.file(second).c_str());

  monitor.show();
  accept();
  // The field held the second name already, but without a report the monitor wrote to the first.
  EXPECT_EQ(dir.listing(), first);

  monitor.show();
  // This report makes the monitor take the second name, which the field has held since before the
  // first Accept. The emptying after it is not reported, so Accept writes to the second name and
  // not to an empty one.
  dialog->valueChangedByUser(0);
  field->setString("");  // typed over, not yet committed
  accept();
  EXPECT_EQ(dir.listing(), first + " " + second);
}

// A scene nested 100,000 separators deep (as a model file may describe one)
// is drawn like any other: a square at the bottom reaches the plot.
TEST_F(AcceptTest, AcceptDrawsASceneNestedAnyDepth) {
  SoGroup* level = child;
  // A walk that called itself once for each level would be likely to run out of stack at this
  // depth, both while drawing and while the scene is freed at the end.
  for (int k = 0; k < 100000; ++k) {
    auto next = new SoSeparator;
    level->addChild(next);
    level = next;
  }
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  level->addChild(coordinates);
  auto face = new SoIndexedFaceSet;
  // The -1 ends the face; the four indexes before it go round the unit square.
  face->coordIndex = {0, 1, 2, 3, -1};
  level->addChild(face);
  monitor.setApply(scene);
  accept();
  ASSERT_TRUE(written()) << monitor.action()->getVectorOutput()->getErrorMessage();
  // A fill and its outline: pen-down moves, plain or polyline encoded.
  const std::string hpgl = readWholeFile(dir.file("out.hpgl"));
  EXPECT_TRUE(hpgl.find("PD") != std::string::npos || hpgl.find("PE") != std::string::npos)
      << "the square is drawn";
}

TEST_F(AcceptTest, AcceptWhenTheFileCannotOpenAppliesNothingAndStillHides) {
  monitor.setApply(scene);
  // Nothing creates the directory "missing", so the output cannot be opened.
  monitor.setFileName(dir.file("missing/out.hpgl").c_str());
  monitor.show();
  accept();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(monitor.isVisible());
  // Neither the file nor its directory has been made.
  EXPECT_EQ(dir.listing(), "");
}

TEST_F(AcceptTest, CancelHidesAndKeepsTheSettings) {
  monitor.show();
  monitor.driver().fold("Geometry");
  monitor.driver().type("Width :", "100");
  monitor.driver().press("* Cancel *");
  EXPECT_FALSE(monitor.isVisible());
  // The width reached the action as soon as it was typed. Cancel only hides the dialog and does
  // not put the old 190 back.
  EXPECT_FLOAT_EQ(action->getDrawingDimensions()[0], 100);
  EXPECT_FALSE(written());
}

TEST_F(AcceptTest, AcceptCallbacksRunAfterTheWriteInTheirOrder) {
  std::vector<std::string> order;
  // The callbacks capture nothing and reach the vector through their data pointer; the same pair
  // of function and data later names the callback to remove.
  auto first = [](void* data, PoPrintMonitor*) {
    static_cast<std::vector<std::string>*>(data)->push_back("first");
  };
  auto second = [](void* data, PoPrintMonitor* m) {
    // The cast holds because the monitor of this fixture is an OpenHPGLMonitor.
    auto* open = static_cast<OpenHPGLMonitor*>(m);
    static_cast<std::vector<std::string>*>(data)->push_back(
        open->isVisible() ? "second, shown" : "second, hidden");
  };
  monitor.addAcceptCallback(first, &order);
  monitor.addAcceptCallback(second, &order);
  monitor.setApply(scene);
  monitor.show();
  accept();
  EXPECT_EQ(log, std::vector<std::string>{"node"});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second, shown"}));
  monitor.removeAcceptCallback(first, &order);
  order.clear();
  // The first Accept ran its callbacks before hiding the dialog, hence "shown". The monitor is not
  // shown again before this one, so the callback that is left finds it hidden.
  accept();
  EXPECT_EQ(order, std::vector<std::string>{"second, hidden"});
}

TEST_F(AcceptTest, TargetsTakePrecedenceNodeOverPathOverPathList) {
  SoPath* path = new SoPath(scene);
  path->ref();
  // Extends the path from the scene to its child 0, the group.
  path->append(0);
  SoPathList list;
  list.append(path);

  struct Step {
    const char* what;
    std::function<void()> set;
    const char* applied;
  };
  // The steps share one monitor and each starts from the targets left by those before it, so their
  // order is part of the test. A path or a list replaces whatever was set, while a node only
  // covers it: with the node taken away the path acts again. The digit after "pathlist" is the
  // flag given with the list.
  const Step steps[] = {
      {"a path list", [&] { monitor.setApply(list, 1); }, "pathlist 1"},
      {"a node after the list", [&] { monitor.setApply(scene); }, "node"},
      {"a path clears node and list", [&] { monitor.setApply(path); }, "path"},
      {"a node over the path", [&] { monitor.setApply(child); }, "node"},
      {"no node lets the path act again", [&] { monitor.setApply(static_cast<SoNode*>(nullptr)); },
       "path"},
      {"a second list replaces the path", [&] { monitor.setApply(list, 0); }, "pathlist 0"},
      {"nothing once the path clears the list",
       [&] {
         // The cast picks the overload, as a bare nullptr would fit the node's as well as the
         // path's. Setting a null path still clears the list, so no target is left and applyAction
         // returns 0.
         monitor.setApply(static_cast<SoPath*>(nullptr));
       },
       nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    log.clear();
    step.set();
    EXPECT_EQ(monitor.applyAction(), step.applied ? 1 : 0);
    EXPECT_EQ(log, step.applied ? std::vector<std::string>{step.applied}
                                : std::vector<std::string>{});
  }
  path->unref();
}

TEST_F(AcceptTest, ThePathListIsCopied) {
  SoPath* path = new SoPath(scene);
  path->ref();
  path->append(0);
  {
    SoPathList list;
    list.append(path);
    monitor.setApply(list, 0);
  }  // the application's list is gone; the monitor's copy keeps the path
  // The test's own reference goes as well, so the path now lives only through the monitor's copy
  // of the list.
  path->unref();
  EXPECT_EQ(monitor.applyAction(), 1);
  EXPECT_EQ(log, std::vector<std::string>{"pathlist 0"});
}

TEST(PoPrintMonitorAction, OwnedActionsAreDestroyedExactlyOnce) {
  std::vector<std::string> log;
  int first = 0, second = 0, kept = 0;
  auto* keptAction = new RecordingHPGLAction(&log, &kept);
  {
    OpenHPGLMonitor monitor;
    auto* a = new RecordingHPGLAction(&log, &first);
    monitor.setAction(a, 1);
    // Taken for a replacement, it would delete the action and leave the monitor with a pointer to
    // a destroyed object.
    monitor.setAction(a, 1);  // the same action again is no replacement
    EXPECT_EQ(first, 0);
    // The owned action is destroyed during the call, not when the monitor goes.
    monitor.setAction(new RecordingHPGLAction(&log, &second), 1);
    EXPECT_EQ(first, 1);
    monitor.setAction(nullptr, 0);  // ignored: ownership unchanged
    EXPECT_EQ(monitor.owns(), 1);
    monitor.setAction(keptAction, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(monitor.action(), keptAction);
  }
  // The monitor is gone by now. The counts still stand at 1, so nothing was destroyed twice, and
  // the last action, given with flag 0, was left for the test to delete.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(kept, 0);
  delete keptAction;
}

TEST(PoPrintMonitorAction, TheSameActionWithFlagZeroIsNoLongerOwned) {
  std::vector<std::string> log;
  int destroyed = 0;
  auto* action = new RecordingHPGLAction(&log, &destroyed);
  {
    OpenHPGLMonitor monitor;
    monitor.setAction(action, 1);
    // The pointer does not change but the flag is still taken: the action belongs to the test
    // again, which has to delete it after the monitor is gone.
    monitor.setAction(action, 0);
    EXPECT_EQ(monitor.action(), action);
  }
  EXPECT_EQ(destroyed, 0);
  delete action;
}

TEST(PoPrintMonitorAction, SetActionShowsTheNewSettings) {
  OpenHPGLMonitor monitor;
  // Unfolds the column, so that the width and height fields are there to be read.
  monitor.driver().fold("Geometry");
  auto* action = new SoVectorizeHPGLAction;
  action->setDrawingDimensions(SbVec2f(50, 60));
  // Setting the action refreshes the fields by itself, with no updateXtElements: 50 is shown with
  // six decimals.
  monitor.setAction(action, 1);
  EXPECT_EQ(monitor.driver().text("Width :"), "50.000000");
  EXPECT_EQ(monitor.driver().text("Height :"), "60.000000");
}

TEST(PoPrintMonitorShow, ShowRefreshesOnlyWhenHidden) {
  OpenHPGLMonitor monitor;
  monitor.driver().fold("Geometry");
  monitor.show();
  // Changed on the action directly, so the dialog does not know of it until its next refresh.
  monitor.action()->setDrawingDimensions(SbVec2f(42, 43));
  monitor.show();  // already visible: no refresh
  EXPECT_EQ(monitor.driver().text("Width :"), "190.000000");
  monitor.hide();
  // Hiding a hidden monitor has no effect, and the next show still counts as going from hidden to
  // visible and refreshes the fields.
  monitor.hide();
  EXPECT_FALSE(monitor.isVisible());
  monitor.show();
  EXPECT_EQ(monitor.driver().text("Width :"), "42.000000");
  EXPECT_TRUE(monitor.dialog()->isVisible());
}

TEST(PoPrintMonitorShow, ClosingTheWindowHidesWithoutCallbacks) {
  OpenHPGLMonitor monitor;
  monitor.show();
  monitor.dialog()->closeWindowByUser();
  EXPECT_FALSE(monitor.isVisible());
  // Closing only hides the window: the same monitor can bring it up again.
  monitor.show();
  EXPECT_TRUE(monitor.isVisible());
}

TEST(PoPrintMonitorShow, TheMonitorsWindowIsFoundByItsTitle) {
  OpenHPGLMonitor monitor(nullptr, "Plotter Output");
  // The title given to the constructor and the base widget both have to lead back to the same
  // dialog object.
  EXPECT_EQ(PoXtDialog::findDialog("Plotter Output"), monitor.dialog());
  EXPECT_EQ(PoXtDialog::fromWindow(monitor.getBaseWidget()), monitor.dialog());
}

}  // namespace

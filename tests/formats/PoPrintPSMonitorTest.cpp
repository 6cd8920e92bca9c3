// The PostScript monitor: its "Colored" column, format filter, dispatch and titles.
#include <gtest/gtest.h>

#include "support/TestMonitors.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizePSAction.h"

namespace {

using Layout = std::vector<std::string>;

// The cast is not checked at run time and relies on the monitor holding a SoVectorizePSAction.
SoPSVectorOutput* outputOf(const OpenPSMonitor& m) {
  return static_cast<SoVectorizePSAction*>(m.action())->getOutput();
}

// The format's one item stands in the dialog from the start, with no column toggle before it, so
// its ID can be read without unfolding anything.
TEST(PoPrintPSMonitor, NewMonitorReadsTopToBottom) {
  OpenPSMonitor monitor;
  EXPECT_EQ(monitor.driver().layout(),
            (Layout{"Filename", "Unit :", "[Geometry]", "Orientation :", "[Border]",
                    "[Background]", "[Printing Control]", "Pen Description :", "Priority :",
                    "Color :", "* Cancel *", "* Accept *"}));
  EXPECT_EQ(monitor.driver().text("Filename"), "myFile.ps");
  EXPECT_STREQ(monitor.getTitle(), "PostScript Monitor");
  EXPECT_STREQ(monitor.dialog()->getTitle(), "PostScript Monitor");
  EXPECT_STREQ(monitor.getDefaultWidgetName(), "PoPrintPSMonitor");
  EXPECT_STREQ(monitor.getDefaultTitle(), "PoPrintPSMonitor");
  EXPECT_EQ(monitor.getMenuItems(), 9);
  unsigned long shown = 0, hidden = 0;
  monitor.getPrintPSFilter(shown, hidden);
  // The format has a single item, so the default filter is just bit 1.
  EXPECT_EQ(shown, 1u);
  EXPECT_EQ(hidden, 0u);
  EXPECT_EQ(monitor.driver().element("Color :")->getID(), 0x10000001);
}

TEST(PoPrintPSMonitor, TheColorToggleShowsAndWritesColoredOutput) {
  OpenPSMonitor monitor;
  DialogDriver d = monitor.driver();
  EXPECT_EQ(d.state("Color :"), "Colored");
  const SbVec2f size = monitor.action()->getDrawingDimensions();
  // The toggle starts as "Colored", so this is the first real change; the next toggle undoes it
  // and shows that both directions write the output.
  d.toggle("Color :", "Black/White");
  EXPECT_EQ(outputOf(monitor)->coloredOutput, 0);
  EXPECT_EQ(monitor.action()->getDrawingDimensions(), size);
  d.toggle("Color :", "Colored");
  EXPECT_EQ(outputOf(monitor)->coloredOutput, 1);

  auto* grey = new SoVectorizePSAction;
  grey->getOutput()->coloredOutput = 0;
  // The toggle stood at "Colored" after the edits above, so "Black/White" can come only from the
  // new action's output.
  monitor.setAction(grey, 1);
  EXPECT_EQ(d.state("Color :"), "Black/White");
}

TEST(PoPrintPSMonitor, FormatFilterRemovesAndRestoresTheToggle) {
  struct Case {
    unsigned long shown, hidden;
    bool toggleShown;
    unsigned long storedShown, storedHidden;
  };
  // Each row applies to a fresh monitor in turn after the previous rows.
  const Case steps[] = {{3, 2, true, 1, 0},  // same offered set as the default
                        {0, 0, false, 0, 0},
                        {1, 1, false, 0, 0},  // same offered set (none): nothing changes
                        {1, 0, true, 1, 0}};
  // One monitor serves all the rows, so the order of the table matters.
  OpenPSMonitor monitor;
  // Differs from the default, so the check after the loop shows that the restored toggle reads the
  // output.
  outputOf(monitor)->coloredOutput = 0;
  for (const Case& c : steps) {
    SCOPED_TRACE(std::to_string(c.shown) + "," + std::to_string(c.hidden));
    monitor.setPrintPSFilter(c.shown, c.hidden);
    EXPECT_EQ(monitor.driver().find("Color :") >= 0, c.toggleShown);
    EXPECT_EQ(monitor.driver().layout().back(), "* Accept *");
    unsigned long shown = 0, hidden = 0;
    monitor.getPrintPSFilter(shown, hidden);
    EXPECT_EQ(shown, c.storedShown);
    EXPECT_EQ(hidden, c.storedHidden);
  }
  EXPECT_EQ(monitor.driver().state("Color :"), "Black/White") << "rebuilt with the setting";
}

TEST(PoPrintPSMonitor, TheColoredColumnIsNeverRefolded) {
  OpenPSMonitor monitor;
  // Ends with FOLDED, the presentation that would hide the toggle if this column were folded like
  // the others.
  for (auto p : {PoPrintMonitor::FLAT, PoPrintMonitor::UNFOLDED, PoPrintMonitor::FOLDED}) {
    monitor.setPresentation(p);
    Layout layout = monitor.driver().layout();
    // The size is unsigned, so subtracting 3 from a shorter layout would wrap to a huge index.
    ASSERT_GE(layout.size(), 3u);
    // Third from the end is the place just above the two buttons.
    EXPECT_EQ(layout[layout.size() - 3], "Color :");
    EXPECT_EQ(monitor.driver().find("[Colored]"), -1);
    EXPECT_EQ(monitor.driver().find("Colored"), -1);
  }
}

TEST(PoPrintPSMonitor, BaseAndFormatEditsReachOnlyTheirOwnHandlers) {
  OpenPSMonitor monitor;
  DialogDriver d = monitor.driver();
  d.toggle("Orientation :", "Landscape");
  // The orientation edit must leave the format setting at its default of 1.
  EXPECT_EQ(outputOf(monitor)->coloredOutput, 1);
  d.toggle("Color :", "Black/White");
  EXPECT_EQ(monitor.action()->getOrientation(), SoVectorizeAction::LANDSCAPE);
  EXPECT_EQ(outputOf(monitor)->coloredOutput, 0);
  // A base-typed element with bit 0 must not reach the PostScript handler.
  PoXtToggleButtonData fake("Color :", 1, "Black/White", "Colored");
  fake.setID(PoPrintMonitor::BASE_ITEM_TYPE | 0x20);
  monitor.dialog()->insert1Value(1, &fake);
  // Plays a user's edit of the element at index 1, where the fake was just inserted.
  monitor.dialog()->valueChangedByUser(1);
  EXPECT_EQ(outputOf(monitor)->coloredOutput, 0);
  EXPECT_EQ(monitor.action()->getOrientation(), SoVectorizeAction::LANDSCAPE);
}

}  // namespace

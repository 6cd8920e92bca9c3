// The CGM monitor: its foldable "CGM" column, the hidden orientation, its items and format filter.
#include <gtest/gtest.h>

#include "support/TestMonitors.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizeCGMAction.h"

namespace {

using Layout = std::vector<std::string>;

// The cast is unchecked: it holds as long as the monitor's action is a SoVectorizeCGMAction, so a
// test that installs another kind of action must not read its output through here.
SoCGMVectorOutput* outputOf(const OpenCGMMonitor& m) {
  return static_cast<SoVectorizeCGMAction*>(m.action())->getOutput();
}

TEST(PoPrintCGMMonitor, NewMonitorHasNoOrientationAndAFoldedCGMColumn) {
  OpenCGMMonitor monitor;
  EXPECT_EQ(monitor.driver().layout(),
            (Layout{"Filename", "Unit :", "[Geometry]", "[Border]", "[Background]",
                    "[Printing Control]", "Pen Description :", "Priority :", "[CGM]",
                    "* Cancel *", "* Accept *"}));
  EXPECT_EQ(monitor.driver().text("Filename"), "myFile.cgm");
  EXPECT_STREQ(monitor.getTitle(), "CGM Monitor");
  EXPECT_STREQ(monitor.getDefaultIconTitle(), "PoPrintCGMMonitor");
  // One more than the HPGL monitor's eight, which has no format column.
  EXPECT_EQ(monitor.getMenuItems(), 9);
  unsigned long shown = 0, hidden = 0;
  monitor.getPrintCGMFilter(shown, hidden);
  // 7 is 1 + 2 + 4, one bit for each format item: text mode, version and color mode.
  EXPECT_EQ(shown, 7u);
  EXPECT_EQ(hidden, 0u);
  monitor.getPrintFilter(shown, hidden);
  // Bits 0 to 16 are all shown, and 0x20 takes bit 5, the orientation, away again. That is why
  // "Orientation :" is absent from the layout above.
  EXPECT_EQ(shown, 0x1ffffu);
  EXPECT_EQ(hidden, 0x20u);
}

TEST(PoPrintCGMMonitor, UnfoldedItemsShowTheOutputsSettings) {
  OpenCGMMonitor monitor;
  // Both settings are written while the column is still folded, so the items must take them from
  // the output when the column opens.
  outputOf(monitor)->cgmVersion = 4;
  outputOf(monitor)->indexedColor = 1;
  monitor.driver().fold("CGM");
  DialogDriver d = monitor.driver();
  EXPECT_EQ(d.state("Text mode :"), "Binary");
  EXPECT_EQ(d.text("Version :"), "4");
  EXPECT_EQ(d.state("Color Mode :"), "Indexed");
  // The high digit marks the CGM family and the low 2 is the item's bit in the format filter.
  EXPECT_EQ(d.element("Version :")->getID(), 0x20000002);
}

TEST(PoPrintCGMMonitor, ItemsWriteTheOutputsSettings) {
  OpenCGMMonitor monitor;
  monitor.driver().fold("CGM");
  DialogDriver d = monitor.driver();
  // Each toggle is driven to both of its states, so at least one step of each pair has to write a
  // new value and cannot pass on what the output started with.
  d.toggle("Text mode :", "Clear text");
  EXPECT_EQ(outputOf(monitor)->binaryEncoding, 0);
  d.toggle("Text mode :", "Binary");
  EXPECT_EQ(outputOf(monitor)->binaryEncoding, 1);
  d.toggle("Color Mode :", "Indexed");
  EXPECT_EQ(outputOf(monitor)->indexedColor, 1);
  d.toggle("Color Mode :", "Direct");
  EXPECT_EQ(outputOf(monitor)->indexedColor, 0);
}

TEST(PoPrintCGMMonitor, VersionTakesAnyIntegerAndRefusesText) {
  struct Case {
    const char* typed;
    int version;       // afterwards
    const char* shown;  // the field afterwards
  };
  // The rows share one monitor, so a refused entry leaves the version of the row before. "3x" and
  // "2.9" count by their leading integer and keep the typed text. "x3" and "" have no leading
  // integer, and 99999999999 does not fit an int: the version stays and the field goes back to
  // showing it.
  const Case cases[] = {{"3", 3, "3"},    {"3x", 3, "3x"},          {"-1", -1, "-1"},
                        {"x3", -1, "-1"}, {"", -1, "-1"},           {"7", 7, "7"},
                        {"2.9", 2, "2.9"}, {"99999999999", 2, "2"}, {"+4", 4, "+4"}};
  OpenCGMMonitor monitor;
  monitor.driver().fold("CGM");
  DialogDriver d = monitor.driver();
  for (const Case& c : cases) {
    // The added quotes keep the row with the empty entry recognizable in a failure message.
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    d.type("Version :", c.typed);
    EXPECT_EQ(outputOf(monitor)->cgmVersion, c.version);
    EXPECT_EQ(d.text("Version :"), c.shown);
  }
}

TEST(PoPrintCGMMonitor, FormatFilterWithTheSameOfferedSetChangesNothing) {
  OpenCGMMonitor monitor;
  monitor.setPresentation(PoPrintMonitor::UNFOLDED);
  // 5 is 1 + 4, which leaves out bit 2, the version.
  monitor.setPrintCGMFilter(5, 0);
  DialogDriver d = monitor.driver();
  EXPECT_EQ(d.find("Version :"), -1);
  EXPECT_NE(d.find("Text mode :"), -1);
  EXPECT_NE(d.find("Color Mode :"), -1);
  // 7 without 2 offers 5 again. An unchanged offered set makes the call a no-op, so the getter
  // still returns 5 and 0, not the 7 and 2 just passed.
  monitor.setPrintCGMFilter(7, 2);
  unsigned long shown = 0, hidden = 0;
  monitor.getPrintCGMFilter(shown, hidden);
  EXPECT_EQ(shown, 5u);
  EXPECT_EQ(hidden, 0u);
  EXPECT_EQ(d.layout().back(), "* Accept *");
}

TEST(PoPrintCGMMonitor, PresentationsRefoldTheCGMColumn) {
  OpenCGMMonitor monitor;
  struct Case {
    PoPrintMonitor::Presentation presentation;
    Layout tail;  // the last elements of the dialog
  };
  // The dialog starts folded and FOLDED comes last, so each row really changes the presentation.
  // FLAT has no column toggle at all, hence "Priority :" directly before the first item.
  const Case cases[] = {
      {PoPrintMonitor::UNFOLDED,
       {"[CGM]+", "Text mode :", "Version :", "Color Mode :", "* Cancel *", "* Accept *"}},
      {PoPrintMonitor::FLAT,
       {"Priority :", "Text mode :", "Version :", "Color Mode :", "* Cancel *", "* Accept *"}},
      {PoPrintMonitor::FOLDED, {"Priority :", "[CGM]", "* Cancel *", "* Accept *"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presentation);
    monitor.setPresentation(c.presentation);
    Layout layout = monitor.driver().layout();
    // Stops the test before the iterator arithmetic below could step in front of the first
    // element.
    ASSERT_GE(layout.size(), c.tail.size());
    EXPECT_EQ(Layout(layout.end() - c.tail.size(), layout.end()), c.tail);
  }
}

TEST(PoPrintCGMMonitor, AUserFoldBeforeTheFormatFilterKeepsTheColumnInPlace) {
  OpenCGMMonitor monitor;
  DialogDriver d = monitor.driver();
  d.fold("Printing Control");  // moves the CGM column down by five
  // 3 drops the color mode while the column is folded and no longer at its first index. The
  // rebuilt toggle has to land right after "Priority :", where the column has moved to.
  monitor.setPrintCGMFilter(3, 0);
  Layout layout = d.layout();
  EXPECT_EQ(Layout(layout.end() - 4, layout.end()),
            (Layout{"Priority :", "[CGM]", "* Cancel *", "* Accept *"}));
  // Opening the column shows that the filter took effect although it was set while the items were
  // hidden.
  d.fold("CGM");
  layout = d.layout();
  EXPECT_EQ(Layout(layout.end() - 5, layout.end()),
            (Layout{"[CGM]+", "Text mode :", "Version :", "* Cancel *", "* Accept *"}));
}

TEST(PoPrintCGMMonitor, AUnitChangeRefreshesTheFormatItems) {
  OpenCGMMonitor monitor;
  monitor.setPresentation(PoPrintMonitor::FLAT);
  DialogDriver d = monitor.driver();
  // Written to the output directly, not through the field, so the field has to learn of it from
  // the refresh that the unit change starts.
  outputOf(monitor)->cgmVersion = 2;
  d.choose("Unit :", "Inchs");
  EXPECT_EQ(d.text("Version :"), "2");
}

}  // namespace

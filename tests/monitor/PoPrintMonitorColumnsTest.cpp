// The menu columns: print filter, presentation, refresh after user folds, and dispatch by element ID.
#include <gtest/gtest.h>

#include "support/TestMonitors.h"
#include "toolkit/PoXtEditTextData.h"

namespace {

using Layout = std::vector<std::string>;

// Drives an open HPGL monitor through its own calls and through a driver that acts on the dialog
// as a user would, then compares the elements from top to bottom with expected lists. The three
// lists here are the whole dialog in each presentation; tests with a filter erase an entry by its
// index, so a change to a list has to be followed there. Brackets mark the title of a foldable
// column, a plus after it an unfolded one, and stars a button.
const Layout folded = {"Filename",        "Unit :",       "[Geometry]",
                       "Orientation :",   "[Border]",     "[Background]",
                       "[Printing Control]", "Pen Description :", "Priority :",
                       "* Cancel *",      "* Accept *"};

// The unfolded list without its four titles, 20 entries instead of 24. Two elements are called
// "Color Editor :", the border's first and the background's second, and only their places tell
// them apart.
const Layout flat = {"Filename",          "Unit :",          "Width :",
                     "Height :",          "Pos X :",         "Pos Y :",
                     "Orientation :",     "Border Width :",  "Color Editor :",
                     "Background :",      "Color Editor :",  "Nominal width :",
                     "Color translation :", "Line End :",   "Line Joins :",
                     "Miter Limit :",     "Pen Description :", "Priority :",
                     "* Cancel *",        "* Accept *"};

const Layout unfolded = {"Filename",       "Unit :",          "[Geometry]+",
                         "Width :",        "Height :",        "Pos X :",
                         "Pos Y :",        "Orientation :",   "[Border]+",
                         "Border Width :", "Color Editor :",  "[Background]+",
                         "Background :",   "Color Editor :",  "[Printing Control]+",
                         "Nominal width :", "Color translation :", "Line End :",
                         "Line Joins :",   "Miter Limit :",   "Pen Description :",
                         "Priority :",     "* Cancel *",      "* Accept *"};

TEST(PrintFilter, WithdrawnItemsLeaveTheirColumnsAndTheButtonsStayLast) {
  OpenHPGLMonitor monitor;
  // The second mask takes items out of the first: 0x1e covers the four of Geometry and 0x20 is
  // Orientation. Geometry keeps its title though nothing is left under it, while Orientation,
  // which has no title, disappears.
  monitor.setPrintFilter(0x1ffff, 0x20 | 0x1e);
  EXPECT_EQ(monitor.driver().layout(),
            (Layout{"Filename", "Unit :", "[Geometry]", "[Border]", "[Background]",
                    "[Printing Control]", "Pen Description :", "Priority :", "* Cancel *",
                    "* Accept *"}));
  monitor.driver().fold("Geometry");  // an empty foldable column unfolds to nothing
  EXPECT_EQ(monitor.driver().find("Width :"), -1);
  monitor.setPrintFilter(0x1ffff, 0);
  // Geometry was unfolded while empty and stays so, which shows its four items as soon as the
  // filter returns them: the title is at 2, the items at 3 to 6, and Orientation at 7 instead of
  // 3.
  EXPECT_EQ(monitor.driver().find("Orientation :"), 3 + 4);
}

TEST(PrintFilter, TheSameOfferedSetChangesNothingAndKeepsTheStoredMasks) {
  OpenHPGLMonitor monitor;
  monitor.setPrintFilter(0x1, 0);
  const Layout onlyUnit = {"Filename", "Unit :", "[Geometry]", "[Border]", "[Background]",
                           "[Printing Control]", "* Cancel *", "* Accept *"};
  EXPECT_EQ(monitor.driver().layout(), onlyUnit);
  PoXtElementData* unit = monitor.driver().element("Unit :");
  // 0x3 without 0x2 is 0x1 again, the set already offered, so the call is dropped whole: the
  // getter still gives 0x1 and 0, not the new pair.
  monitor.setPrintFilter(0x3, 0x2);
  unsigned long shown = 0, hidden = 0;
  monitor.getPrintFilter(shown, hidden);
  EXPECT_EQ(shown, 0x1u);
  EXPECT_EQ(hidden, 0u);
  EXPECT_EQ(monitor.driver().element("Unit :"), unit) << "the column was rebuilt";
}

TEST(Presentation, FlatUnfoldedAndFoldedLayouts) {
  OpenHPGLMonitor monitor;
  struct Case {
    PoPrintMonitor::Presentation presentation;
    const Layout* layout;
  };
  // A new monitor starts FOLDED, so this order passes once through each of the six changes from
  // one presentation to another.
  const Case cases[] = {{PoPrintMonitor::FLAT, &flat},
                        {PoPrintMonitor::FOLDED, &folded},
                        {PoPrintMonitor::UNFOLDED, &unfolded},
                        {PoPrintMonitor::FLAT, &flat},
                        {PoPrintMonitor::UNFOLDED, &unfolded},
                        {PoPrintMonitor::FOLDED, &folded}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presentation);
    monitor.setPresentation(c.presentation);
    EXPECT_EQ(monitor.getPresentation(), c.presentation);
    EXPECT_EQ(monitor.driver().layout(), *c.layout);
  }
}

TEST(Presentation, ANewFilterBuildsColumnsInThePresentation) {
  OpenHPGLMonitor monitor;
  monitor.setPresentation(PoPrintMonitor::UNFOLDED);
  monitor.setPrintFilter(0x1ffff, 0x4);
  Layout expected = unfolded;
  expected.erase(expected.begin() + 4);  // "Height :"
  EXPECT_EQ(monitor.driver().layout(), expected);
}

TEST(Presentation, TheSamePresentationTouchesNothing) {
  OpenHPGLMonitor monitor;
  monitor.driver().fold("Geometry");  // the user's own unfold stays
  // The monitor is FOLDED already. Were the call carried out, it would fold Geometry again and
  // "Width :" would be gone.
  monitor.setPresentation(PoPrintMonitor::FOLDED);
  EXPECT_NE(monitor.driver().find("Width :"), -1);
}

TEST(Presentation, UnfoldingShowsTheCurrentSettings) {
  OpenHPGLMonitor monitor;
  // The unit changes while both columns are folded, so their elements have to take it up when they
  // are unfolded: 190 mm / 25.4 is 7.480315 inches.
  monitor.driver().choose("Unit :", "Inchs");
  monitor.setPresentation(PoPrintMonitor::UNFOLDED);
  EXPECT_EQ(monitor.driver().text("Width :"), "7.480315");
  EXPECT_NEAR(monitor.driver().value("Nominal width :"), 0.35f / 25.4f, 1e-6);
}

// A user fold moves every later column; each must still find its own
// elements when a filter, a presentation or a refresh comes afterwards.
TEST(UserFold, LaterColumnsKeepFindingTheirElements) {
  OpenHPGLMonitor monitor;
  DialogDriver d = monitor.driver();
  d.fold("Geometry");
  d.fold("Printing Control");
  d.fold("Geometry");  // fold it again: Printing Control moves up by four
  // The title goes from index 6 to 10 when Geometry unfolds and back to 6 when it folds, and its
  // first element has to follow it to 7.
  EXPECT_EQ(d.find("Nominal width :"), d.find("Printing Control") + 1);

  // A refresh reaches the moved elements.
  monitor.action()->setMiterLimit(7);
  // The limit was set on the action directly, so the slider shows 7 only once this call has read
  // the settings again.
  monitor.updateXtElements();
  EXPECT_FLOAT_EQ(d.value("Miter Limit :"), 7);

  // A filter rebuilds every column in place, the user's unfold kept.
  monitor.setPrintFilter(0x1ffff, 0x800);
  Layout expected = {"Filename",      "Unit :",       "[Geometry]",         "Orientation :",
                     "[Border]",      "[Background]", "[Printing Control]+", "Nominal width :",
                     "Line End :",    "Line Joins :", "Miter Limit :",      "Pen Description :",
                     "Priority :",    "* Cancel *",   "* Accept *"};
  EXPECT_EQ(d.layout(), expected);

  // And a presentation change after another user fold.
  d.fold("Border");
  // The filter stays in force through a change of presentation, so "Color translation :" is
  // missing from the flat list as well.
  monitor.setPresentation(PoPrintMonitor::FLAT);
  Layout flatWithout = flat;
  flatWithout.erase(flatWithout.begin() + 12);  // "Color translation :"
  EXPECT_EQ(d.layout(), flatWithout);
  monitor.setPresentation(PoPrintMonitor::FOLDED);
  monitor.setPrintFilter(0x1ffff, 0);
  // FOLDED closes the columns the user had unfolded too, and the item brought back is hidden under
  // its title.
  EXPECT_EQ(d.layout(), folded);
}

TEST(Dispatch, OnlyBaseItemIDsReachTheBaseHandlers) {
  OpenHPGLMonitor monitor;
  // Flat, so that the real width field is in the dialog for the last check.
  monitor.setPresentation(PoPrintMonitor::FLAT);
  PoXtDialog* dialog = monitor.dialog();
  const SbVec2f before = monitor.action()->getDrawingDimensions();

  // Fields that look like "Width :" but carry another family's ID, or none.
  struct Case {
    const char* what;
    int id;
  };
  // An ID joins type bits with one item bit, and 0x2 is the width's. The first three cases have
  // that bit with a wrong type or none; -2 has nearly every bit set, so a plain mask test would
  // take it for the width.
  const Case foreign[] = {{"a PostScript item", PoPrintMonitor::PS_ITEM_TYPE | 0x2},
                          {"a CGM item", PoPrintMonitor::CGM_ITEM_TYPE | 0x2},
                          {"no type", 0x2},
                          {"a negative ID", -2}};
  for (const Case& c : foreign) {
    SCOPED_TRACE(c.what);
    PoXtEditTextData field("Width :", "5", 10);
    field.setID(c.id);
    dialog->insert1Value(1, &field);
    dialog->valueChangedByUser(1);
    EXPECT_EQ(monitor.action()->getDrawingDimensions(), before);
    // The field lives for one pass of the loop, so it leaves the dialog before the pass ends,
    // which also restores the positions for the next case.
    dialog->delete1Value(1);
  }
  // The counterpart: the same text in the real field does reach the action, so the unchanged sizes
  // above are not due to edits that go nowhere.
  monitor.driver().type("Width :", "5");
  EXPECT_FLOAT_EQ(monitor.action()->getDrawingDimensions()[0], 5);
}

}  // namespace

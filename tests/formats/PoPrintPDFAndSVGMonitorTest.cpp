// The PDF and SVG monitors: their format columns, filters, dispatch and titles, one typed test for both.
#include <gtest/gtest.h>

#include "support/TestMonitors.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

namespace {

using Layout = std::vector<std::string>;

// What differs between the two monitors; everything else they do alike.
template <class Monitor>
struct Format;

// The primary template is declared but not defined, so a monitor added to the type list without
// its own specialization does not compile. Each specialization must supply the same names, because
// the typed tests use them all.
template <>
struct Format<OpenPDFMonitor> {
  using Action = SoVectorizePDFAction;
  static constexpr const char* column = "PDF";
  static constexpr const char* title = "PDF Monitor";
  static constexpr const char* widgetName = "PoPrintPDFMonitor";
  static constexpr const char* fileName = "myFile.pdf";
  static constexpr int idType = PoPrintMonitor::PDF_ITEM_TYPE;
  // The two formats start out differently here, 1 for PDF and 0 for SVG, so expectations on
  // compression are derived from this value.
  static constexpr int compressedByDefault = 1;
  // The monitors name their filter methods after their format; this pair of functions gives the
  // typed tests one spelling for both.
  static void setFilter(OpenPDFMonitor& m, unsigned long s, unsigned long h) {
    m.setPrintPDFFilter(s, h);
  }
  static void getFilter(const OpenPDFMonitor& m, unsigned long& s, unsigned long& h) {
    m.getPrintPDFFilter(s, h);
  }
};

template <>
struct Format<OpenSVGMonitor> {
  using Action = SoVectorizeSVGAction;
  static constexpr const char* column = "SVG";
  static constexpr const char* title = "SVG Monitor";
  static constexpr const char* widgetName = "PoPrintSVGMonitor";
  static constexpr const char* fileName = "myFile.svg";
  static constexpr int idType = PoPrintMonitor::SVG_ITEM_TYPE;
  static constexpr int compressedByDefault = 0;
  static void setFilter(OpenSVGMonitor& m, unsigned long s, unsigned long h) {
    m.setPrintSVGFilter(s, h);
  }
  static void getFilter(const OpenSVGMonitor& m, unsigned long& s, unsigned long& h) {
    m.getPrintSVGFilter(s, h);
  }
};

// The test framework builds a new fixture for each test, so each one starts with a new monitor and
// no setting carries over.
template <class Monitor>
class DocumentMonitor : public testing::Test {
protected:
  using F = Format<Monitor>;
  // Asks the monitor for its action on every call, so after setAction it yields the new action's
  // output. The unchecked cast needs that action to be of the format's own type.
  auto* output() const { return static_cast<typename F::Action*>(monitor.action())->getOutput(); }
  // Returns shown and hidden as one vector, so a single comparison covers both.
  std::vector<unsigned long> filter() const {
    unsigned long shown = 0, hidden = 0;
    F::getFilter(monitor, shown, hidden);
    return {shown, hidden};
  }
  Monitor monitor;
};

using Monitors = testing::Types<OpenPDFMonitor, OpenSVGMonitor>;
// Runs every typed test below twice, once with each monitor.
TYPED_TEST_SUITE(DocumentMonitor, Monitors);

TYPED_TEST(DocumentMonitor, NewMonitorReadsTopToBottom) {
  using F = typename TestFixture::F;
  // The fixture is a dependent base class here, so its members are found only through this->.
  TypeParam& monitor = this->monitor;
  EXPECT_EQ(monitor.driver().layout(),
            (Layout{"Filename", "Unit :", "[Geometry]", "Orientation :", "[Border]",
                    "[Background]", "[Printing Control]", "Pen Description :", "Priority :",
                    std::string("[") + F::column + "]", "* Cancel *", "* Accept *"}));
  EXPECT_EQ(monitor.driver().text("Filename"), F::fileName);
  EXPECT_STREQ(monitor.currentFileName(), F::fileName);
  EXPECT_STREQ(monitor.getTitle(), F::title);
  EXPECT_STREQ(monitor.dialog()->getTitle(), F::title);
  EXPECT_STREQ(monitor.getDefaultWidgetName(), F::widgetName);
  EXPECT_STREQ(monitor.getDefaultTitle(), F::widgetName);
  EXPECT_STREQ(monitor.getDefaultIconTitle(), F::widgetName);
  EXPECT_EQ(monitor.getMenuItems(), 9);
  // 3 is 1 for the color plus 2 for the compression, the same bits that the element IDs carry
  // below.
  EXPECT_EQ(this->filter(), (std::vector<unsigned long>{3, 0}));
  unsigned long shown = 0, hidden = 0;
  monitor.getPrintFilter(shown, hidden);
  EXPECT_EQ(shown, 0x1ffffu);
  // Nothing is hidden from the base items, so unlike in the CGM monitor the orientation is in the
  // layout.
  EXPECT_EQ(hidden, 0u);
  // The two toggles are not in the dialog while the column is folded, so it is opened before their
  // IDs are read.
  monitor.driver().fold(F::column);
  EXPECT_EQ(monitor.driver().element("Color :")->getID(), F::idType | 0x1);
  EXPECT_EQ(monitor.driver().element("Compression :")->getID(), F::idType | 0x2);
}

TYPED_TEST(DocumentMonitor, TheTogglesShowAndWriteTheOutputsSettings) {
  using F = typename TestFixture::F;
  TypeParam& monitor = this->monitor;
  monitor.setPresentation(PoPrintMonitor::FLAT);
  DialogDriver d = monitor.driver();
  EXPECT_EQ(d.state("Color :"), "Colored");
  EXPECT_EQ(d.state("Compression :"), F::compressedByDefault ? "Compressed" : "Plain");
  // Kept for the comparison after the four edits, which must not touch the drawing's size.
  const SbVec2f size = monitor.action()->getDrawingDimensions();
  d.toggle("Color :", "Black/White");
  EXPECT_EQ(this->output()->coloredOutput, 0);
  // PDF is compressed already and SVG is not. Going to "Compressed" and then to "Plain" gives both
  // formats at least one real change.
  d.toggle("Compression :", "Compressed");
  EXPECT_EQ(this->output()->compressedOutput, 1);
  d.toggle("Compression :", "Plain");
  EXPECT_EQ(this->output()->compressedOutput, 0);
  d.toggle("Color :", "Colored");
  EXPECT_EQ(this->output()->coloredOutput, 1);
  EXPECT_EQ(monitor.action()->getDrawingDimensions(), size) << "no base setting changes";

  // A new action shows its own settings, whatever the toggles showed.
  auto* other = new typename F::Action;
  other->getOutput()->coloredOutput = 0;
  // The opposite of the default: 1 - 1 = 0 for PDF, shown as "Plain", and 1 - 0 = 1 for SVG, shown
  // as "Compressed".
  other->getOutput()->compressedOutput = 1 - F::compressedByDefault;
  monitor.setAction(other, 1);
  EXPECT_EQ(d.state("Color :"), "Black/White");
  EXPECT_EQ(d.state("Compression :"), F::compressedByDefault ? "Plain" : "Compressed");
}

TYPED_TEST(DocumentMonitor, FormatFilterRemovesAndRestoresItems) {
  using F = typename TestFixture::F;
  TypeParam& monitor = this->monitor;
  monitor.setPresentation(PoPrintMonitor::UNFOLDED);
  // Set away from the default so that the last check can tell a toggle rebuilt from the output
  // from one that merely starts as "Colored".
  this->output()->coloredOutput = 0;
  struct Case {
    unsigned long shown, hidden;
    bool color, compression;
    // What the getter returns afterwards: the last pair that changed the offered set, which need
    // not be the last pair passed.
    std::vector<unsigned long> stored;
  };
  // Each row applies after the previous rows.
  const Case steps[] = {{7, 4, true, true, {3, 0}},  // the same offered set as the default
                        {3, 2, true, false, {3, 2}},
                        {1, 0, true, false, {3, 2}},  // the same offered set: nothing changes
                        {0, 0, false, false, {0, 0}},
                        {2, 0, false, true, {2, 0}},
                        {3, 0, true, true, {3, 0}}};
  // The offered set is shown without hidden, cut to the two known bits. 7 without 4 is 3, the
  // default, so the first row stores nothing. 3 without 2 is 1 and is stored as 3 and 2; the next
  // row's 1 without 0 is again 1, so 3 and 2 stay.
  for (const Case& c : steps) {
    SCOPED_TRACE(std::to_string(c.shown) + "," + std::to_string(c.hidden));
    F::setFilter(monitor, c.shown, c.hidden);
    DialogDriver d = monitor.driver();
    EXPECT_EQ(d.find("Color :") >= 0, c.color);
    EXPECT_EQ(d.find("Compression :") >= 0, c.compression);
    // Items taken out or put back must leave the buttons at the end of the dialog.
    EXPECT_EQ(d.layout().back(), "* Accept *");
    EXPECT_EQ(this->filter(), c.stored);
  }
  EXPECT_EQ(monitor.driver().state("Color :"), "Black/White") << "rebuilt with the setting";
}

TYPED_TEST(DocumentMonitor, PresentationsRefoldTheFormatColumn) {
  using F = typename TestFixture::F;
  TypeParam& monitor = this->monitor;
  const std::string toggle = std::string("[") + F::column + "]";
  struct Case {
    PoPrintMonitor::Presentation presentation;
    Layout tail;  // the last elements of the dialog
  };
  const Case cases[] = {
      {PoPrintMonitor::UNFOLDED,
       {toggle + "+", "Color :", "Compression :", "* Cancel *", "* Accept *"}},
      {PoPrintMonitor::FLAT,
       {"Priority :", "Color :", "Compression :", "* Cancel *", "* Accept *"}},
      {PoPrintMonitor::FOLDED, {"Priority :", toggle, "* Cancel *", "* Accept *"}},
  };
  // The rows run on one dialog that starts folded, so each call has to replace the column form
  // left by the row before. The toggle carries a "+" when open and disappears when flat.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presentation);
    monitor.setPresentation(c.presentation);
    Layout layout = monitor.driver().layout();
    // The tail is cut off with iterator arithmetic, which needs at least that many elements.
    ASSERT_GE(layout.size(), c.tail.size());
    EXPECT_EQ(Layout(layout.end() - c.tail.size(), layout.end()), c.tail);
  }
}

TYPED_TEST(DocumentMonitor, BaseAndFormatEditsReachOnlyTheirOwnHandlers) {
  using F = typename TestFixture::F;
  TypeParam& monitor = this->monitor;
  monitor.setPresentation(PoPrintMonitor::FLAT);
  DialogDriver d = monitor.driver();
  // A base edit first, then a format edit. After each one the other family's setting is checked,
  // so an edit that reached the wrong handler would show.
  d.toggle("Orientation :", "Landscape");
  EXPECT_EQ(this->output()->coloredOutput, 1);
  d.toggle("Color :", "Black/White");
  EXPECT_EQ(monitor.action()->getOrientation(), SoVectorizeAction::LANDSCAPE);
  EXPECT_EQ(this->output()->coloredOutput, 0);
  // A toggle of another family reaches no handler of this one: one with the
  // same bit, or the base family's own toggle (Orientation, bit 5).
  for (int type : {PoPrintMonitor::BASE_ITEM_TYPE, PoPrintMonitor::PS_ITEM_TYPE,
                   PoPrintMonitor::CGM_ITEM_TYPE, PoPrintMonitor::PDF_ITEM_TYPE,
                   PoPrintMonitor::SVG_ITEM_TYPE}) {
    // The format's own type is left out, since its handler is meant to take such a toggle.
    if (type == F::idType) continue;
    SCOPED_TRACE(type);
    // The toggle stands at 1 while coloredOutput is 0, so a handler that wrongly took it for its
    // own would change the value checked below.
    PoXtToggleButtonData fake("Color :", 1, "Black/White", "Colored");
    fake.setID(type == PoPrintMonitor::BASE_ITEM_TYPE ? type | 0x20 : type | 0x1);
    monitor.dialog()->insert1Value(1, &fake);
    // Reports the element at index 1, the fake just inserted, as edited by the user. Insertion,
    // report and removal must use the same index, so that each round starts from the same dialog.
    monitor.dialog()->valueChangedByUser(1);
    monitor.dialog()->deleteNValues(1, 1);
    EXPECT_EQ(this->output()->coloredOutput, 0);
  }
  EXPECT_EQ(monitor.action()->getOrientation(), SoVectorizeAction::LANDSCAPE);
}

}  // namespace

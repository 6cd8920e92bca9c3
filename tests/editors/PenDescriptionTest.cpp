// The pen description dialog: the pen table grown, shrunk, emptied and edited as a user does.
#include <gtest/gtest.h>

#include "support/TestMonitors.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtTriggerButtonData.h"

namespace {

using Layout = std::vector<std::string>;

// Compared with the dialog's complete list of labels in order, so a control left over from a
// bigger table fails the test as surely as a missing one.
const Layout noPens = {"Pen Number"};
const Layout withPens = {"Pen Number", "Current Pen&Color :", "Width :", "Color Type :",
                         "R :",        "G :",                 "B :"};

struct Pen {
  SbColor color;
  float width;  // mm
  // Exact float comparison: colours and widths that an edit does not touch must come back bit for
  // bit. Widths converted from another unit are checked with a tolerance instead.
  bool operator==(const Pen& o) const { return color == o.color && width == o.width; }
};

class PenDialog : public ::testing::Test {
protected:
  PenDialog() { monitor.show(); }

  // Writes straight to an action, by default the monitor's, and tells no dialog. Callers therefore
  // use it before the pen dialog opens or before setAction hands the action over. The vectors end
  // with this function, so the action has to take the values during the call.
  void setPens(const std::vector<Pen>& pens, SoVectorizeAction* action = nullptr) {
    std::vector<SbColor> colors;
    std::vector<float> widths;
    for (const Pen& p : pens) {
      colors.push_back(p.color);
      widths.push_back(p.width);
    }
    (action ? action : monitor.action())
        ->setPenDescription(static_cast<int>(pens.size()), colors.data(), widths.data());
  }
  std::vector<Pen> pens() const {
    // The count comes first because getPenDescription is given two buffers and no size; both must
    // have room for that many pens.
    int n = monitor.action()->getPenNum();
    std::vector<SbColor> colors(n);
    std::vector<float> widths(n);
    monitor.action()->getPenDescription(colors.data(), widths.data());
    std::vector<Pen> result;
    for (int i = 0; i < n; ++i) result.push_back({colors[i], widths[i]});
    return result;
  }
  void pressPenButton() { monitor.driver().press("Pen Description :"); }
  std::string buttonText() const {
    return static_cast<PoXtTriggerButtonData*>(monitor.driver().element("Pen Description :"))
        ->getButtonLabel();
  }
  // Found by title, so this helper suits a single monitor; with two, the windows have to be
  // collected from the top-level list.
  PoXtDialog* window() const { return PoXtDialog::findDialog("Pen description"); }
  DialogDriver pen() const { return DialogDriver(window()); }
  // Looked up afresh on each call, because the slider leaves the dialog when the table is emptied
  // and comes back when it grows. It must not be called while there are no pens.
  PoXtIntSliderData* slider() const {
    return static_cast<PoXtIntSliderData*>(pen().element("Current Pen&Color :"));
  }

  OpenHPGLMonitor monitor;
  // The widths differ, so the width shown tells which pen is current. Black with width 0 is what a
  // grown table is filled up with.
  const Pen red{SbColor(1, 0, 0), 0.25f}, green{SbColor(0, 1, 0), 0.5f},
      blue{SbColor(0, 0, 1), 0.75f}, black{SbColor(0, 0, 0), 0};
};

TEST_F(PenDialog, WithoutPensTheDialogHoldsOnlyThePenNumber) {
  pressPenButton();
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(pen().layout(), noPens);
  EXPECT_EQ(pen().text("Pen Number"), "0");
  EXPECT_EQ(buttonText(), "Hide");
  pressPenButton();
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(buttonText(), "Show");
}

TEST_F(PenDialog, WithPensTheFirstPenIsShown) {
  setPens({red, green, blue});
  pressPenButton();
  EXPECT_EQ(pen().layout(), withPens);
  EXPECT_EQ(pen().text("Pen Number"), "3");
  // The slider counts from 1 while pens() is indexed from 0: pen 2 on the slider is pens()[1].
  EXPECT_EQ(slider()->getMin(), 1);
  EXPECT_EQ(slider()->getMax(), 3);
  EXPECT_EQ(slider()->getValue(), 1);
  EXPECT_EQ(pen().text("Width :"), "0.250000");
  EXPECT_EQ(pen().choice("Color Type :"), "RGB");
  EXPECT_FLOAT_EQ(pen().value("R :"), 1);
}

TEST_F(PenDialog, TheTableGrowsShrinksEmptiesAndGrowsAgain) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  d.slide("Current Pen&Color :", 3);

  // Growing keeps the three old pens and appends two black ones of width 0.
  d.type("Pen Number", "5");
  EXPECT_EQ(pens(), (std::vector<Pen>{red, green, blue, black, black}));
  EXPECT_EQ(slider()->getMax(), 5);
  EXPECT_EQ(slider()->getValue(), 3) << "the current pen stays";

  // The current pen 3 no longer exists, so the slider falls back to 1 and the width field must
  // follow to red's 0.25.
  d.type("Pen Number", "1");
  EXPECT_EQ(pens(), std::vector<Pen>{red});
  EXPECT_EQ(slider()->getMax(), 1);
  EXPECT_EQ(slider()->getValue(), 1);
  EXPECT_EQ(d.text("Width :"), "0.250000");

  // An empty table is a valid one: 0 is accepted, and the controls for a current pen leave the
  // dialog.
  d.type("Pen Number", "0");
  EXPECT_TRUE(pens().empty());
  EXPECT_EQ(d.layout(), noPens);

  // The controls are back after the empty state and have to start out complete, with RGB as the
  // colour type.
  d.type("Pen Number", "2");
  EXPECT_EQ(pens(), (std::vector<Pen>{black, black}));
  EXPECT_EQ(d.layout(), withPens);
  EXPECT_EQ(d.choice("Color Type :"), "RGB");
  EXPECT_EQ(slider()->getMax(), 2);
}

TEST_F(PenDialog, TheSameCountRewritesNothingButShowsThePenAgain) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  d.type("Width :", "junk");  // shows pen 1's width again
  d.type("Pen Number", "3");
  EXPECT_EQ(pens(), (std::vector<Pen>{red, green, blue}));
  EXPECT_EQ(d.text("Width :"), "0.250000");
}

TEST_F(PenDialog, RefusedPenNumbersChangeNothing) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  // Letters, no text, negatives down to the smallest 32-bit int, one past the limit, a count that
  // fits an int but is far too large, and one that overflows 32 bits. After each the field must
  // show 3 again and the table must be untouched.
  for (const char* text : {"abc", "", "-1", "-2147483648", "257", "2000000000", "99999999999"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    d.type("Pen Number", text);
    EXPECT_EQ(d.text("Pen Number"), "3");
    EXPECT_EQ(pens(), (std::vector<Pen>{red, green, blue}));
    EXPECT_EQ(d.layout(), withPens);
  }
  // The largest count taken, which together with the refused 257 pins the limit.
  d.type("Pen Number", "256");
  EXPECT_EQ(monitor.action()->getPenNum(), 256);
}

TEST_F(PenDialog, WidthsAreTypedInTheMonitorsUnit) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  d.slide("Current Pen&Color :", 2);
  EXPECT_EQ(d.text("Width :"), "0.500000");
  // The unit is still millimetres, so 2.5 is stored without conversion and can be compared
  // exactly.
  d.type("Width :", "2.5");
  EXPECT_EQ(pens(), (std::vector<Pen>{red, {green.color, 2.5f}, blue}));
  d.type("Width :", "wide");
  EXPECT_EQ(d.text("Width :"), "2.500000");
  EXPECT_EQ(pens()[1].width, 2.5f);

  // A unit change rewrites the width in the new unit.
  DialogDriver m = monitor.driver();
  // 2.5 mm / 25.4 = 0.098425 inches. Only the display changes; the pen keeps its 2.5 mm.
  m.choose("Unit :", "Inchs");
  EXPECT_EQ(d.text("Width :"), "0.098425");
  // 0.1 inch is stored as 2.54 mm, which the switch to metres below then shows as 0.002540.
  d.type("Width :", "0.1");
  EXPECT_NEAR(pens()[1].width, 2.54f, 1e-5);
  m.choose("Unit :", "Meters");
  EXPECT_EQ(d.text("Width :"), "0.002540");
}

// The widths are stored in millimetres: a width typed in inches or metres
// that would be infinite there is refused like letters.
TEST_F(PenDialog, AWidthNotFiniteInMillimetresIsRefused) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  DialogDriver m = monitor.driver();
  d.slide("Current Pen&Color :", 2);
  struct Case {
    const char* unit;
    const char* typed;
    const char* shown;
  };
  // Each number is a finite float as typed and overflows on conversion: 3.4e38 * 25.4, 1e36 * 1000
  // and -2e37 * 25.4 go beyond about 3.4e38 in size. The field then shows pen 2's 0.5 mm again, in
  // the unit chosen.
  const Case cases[] = {{"Inchs", "3.4e38", "0.019685"}, {"Meters", "1e36", "0.000500"},
                        {"Inchs", "-2e37", "0.019685"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.typed);
    m.choose("Unit :", c.unit);
    d.type("Width :", c.typed);
    EXPECT_EQ(d.text("Width :"), c.shown);
    EXPECT_EQ(pens(), (std::vector<Pen>{red, green, blue}));
  }
  m.choose("Unit :", "Inchs");
  // 1e37 * 25.4 = 2.54e38 still fits a float, so the refusal depends on the converted number and
  // not on the typed one being large.
  d.type("Width :", "1e37");
  EXPECT_FLOAT_EQ(pens()[1].width, 2.54e38f) << "finite in millimetres: taken";
}

TEST_F(PenDialog, AColourEditChangesOnlyTheCurrentPen) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  d.slide("Current Pen&Color :", 3);
  EXPECT_FLOAT_EQ(d.value("B :"), 1);
  // Blue becomes 0.5, 0, 1. The table is set as a whole, so the edit must put back the other pens
  // and this pen's width unchanged.
  d.slide("R :", 0.5f);
  EXPECT_EQ(pens(), (std::vector<Pen>{red, green, {SbColor(0.5f, 0, 1), blue.width}}));
}

TEST_F(PenDialog, ChoosingAPenInHSVShowsItsHueSaturationAndValue) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  d.choose("Color Type :", "HSV");
  // Changing the pen keeps the colour type, so green has to be converted for the sliders: 120 of
  // 360 degrees is a hue of 1/3.
  d.slide("Current Pen&Color :", 2);
  EXPECT_NEAR(d.value("H :"), 1 / 3.0f, 1e-6);
  EXPECT_FLOAT_EQ(d.value("S :"), 1);
  EXPECT_FLOAT_EQ(d.value("V :"), 1);
  EXPECT_EQ(d.text("Width :"), "0.500000");
}

// A new action's pen table is shown at once: count, limits, the current
// pen's width and colour, so that the next edit starts from the new table.
TEST_F(PenDialog, AReplacedActionsTableIsShownAndEdited) {
  setPens({red, green, blue});
  pressPenButton();
  DialogDriver d = pen();
  d.slide("Current Pen&Color :", 3);

  auto* fewer = new SoVectorizeHPGLAction;
  const Pen grey{SbColor(0.7f, 0.8f, 0.9f), 1.5f};
  // Filled before the monitor is given the action, so that setAction finds the new table when it
  // refreshes the dialog.
  setPens({grey, green}, fewer);
  monitor.setAction(fewer, 1);
  EXPECT_EQ(d.text("Pen Number"), "2");
  EXPECT_EQ(slider()->getMax(), 2);
  // Pen 3 does not exist in the new table, so the current pen becomes the last one, 2, and width
  // and colour are read from there.
  EXPECT_EQ(slider()->getValue(), 2);
  EXPECT_EQ(d.text("Width :"), "0.500000");
  EXPECT_FLOAT_EQ(d.value("G :"), 1);
  d.slide("Current Pen&Color :", 1);
  // Starts from the new pen 1 and gives 0.5, 0.8, 0.9 with width 1.5. Starting from the old
  // table's red would lose the 0.8 and 0.9.
  d.slide("R :", 0.5f);
  EXPECT_EQ(pens(), (std::vector<Pen>{{SbColor(0.5f, 0.8f, 0.9f), 1.5f}, green}));

  monitor.setAction(new SoVectorizeHPGLAction, 1);  // no pens at all
  EXPECT_EQ(d.layout(), noPens);
  EXPECT_EQ(d.text("Pen Number"), "0");
  EXPECT_TRUE(window()->isVisible());

  // Pens again, with the dialog hidden: it is brought in line and stays hidden.
  pressPenButton();
  auto* more = new SoVectorizeHPGLAction;
  setPens({red, blue}, more);
  monitor.setAction(more, 1);
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(d.layout(), withPens);
  // The empty table in between left no current pen to keep, so the slider starts at the first.
  EXPECT_EQ(slider()->getValue(), 1);
  EXPECT_EQ(d.text("Width :"), "0.250000");
  EXPECT_FLOAT_EQ(d.value("R :"), 1);
}

// The width is in the monitor's unit whether or not the monitor shows the
// "Pen Description :" button, whose refresh would rewrite it.
TEST_F(PenDialog, AUnitChangeRewritesTheWidthWithTheButtonFilteredOut) {
  setPens({red, green, blue});
  pressPenButton();
  monitor.setPrintFilter(0x1ffff, 0x8000);
  // Makes sure the button is really gone; otherwise its refresh could rewrite the width and the
  // test would prove nothing.
  ASSERT_EQ(monitor.driver().find("Pen Description :"), -1);
  DialogDriver d = pen();
  monitor.driver().choose("Unit :", "Inchs");
  // 0.25 mm / 25.4 = 0.009843 inches after rounding to six places.
  EXPECT_EQ(d.text("Width :"), "0.009843");
  d.type("Width :", "0.1");
  EXPECT_NEAR(pens()[0].width, 2.54f, 1e-5);
  EXPECT_EQ(pens()[1], green);
}

TEST_F(PenDialog, ThePressFollowsTheWindowsVisibility) {
  pressPenButton();
  monitor.hide();
  EXPECT_FALSE(window()->isVisible());
  monitor.show();
  EXPECT_EQ(buttonText(), "Show");
  pressPenButton();
  EXPECT_TRUE(window()->isVisible());
  window()->closeWindowByUser();
  // Closing the window by its own control does not go through the button, so the text is read
  // after the elements are refreshed.
  monitor.updateXtElements();
  EXPECT_EQ(buttonText(), "Show");
  pressPenButton();
  EXPECT_TRUE(window()->isVisible());
}

TEST(PenDialogs, TwoMonitorsEditTheirOwnTables) {
  OpenHPGLMonitor first, second;
  first.driver().press("Pen Description :");
  second.driver().press("Pen Description :");
  std::vector<PoXtDialog*> windows;
  for (PoXtDialog* d : PoXtDialog::getTopLevelDialogs())
    if (std::string(d->getTitle()) == "Pen description") windows.push_back(d);
  ASSERT_EQ(windows.size(), 2u);
  // Typed into the second window only; the first monitor's count must stay at 0.
  DialogDriver(windows[1]).type("Pen Number", "4");
  EXPECT_EQ(first.action()->getPenNum(), 0);
  EXPECT_EQ(second.action()->getPenNum(), 4);
  first.driver().press("Pen Description :");
  EXPECT_FALSE(windows[0]->isVisible());
  EXPECT_TRUE(windows[1]->isVisible());
}

}  // namespace

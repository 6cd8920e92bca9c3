// The seventeen base items, edited as a user does and read back from the action, in every unit.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "support/TestMonitors.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"

namespace {

// A flat monitor: every base item is in the dialog.
class BaseItems : public ::testing::Test {
protected:
  BaseItems() { monitor.setPresentation(PoPrintMonitor::FLAT); }
  // Asked of the monitor at each call and not kept, because some tests replace the action through
  // setAction.
  SoVectorizeAction* action() { return monitor.action(); }
  // A state no entry or text stands for, as a view may report it.
  template <class Element>
  void setRaw(const std::string& label, void (Element::*set)(int), int state) {
    // The cast is unchecked: the label must belong to an element of the class whose setter is
    // passed.
    int index = d.find(label);
    (static_cast<Element*>(monitor.dialog()->get1Value(index))->*set)(state);
    // The state is set first and reported second, so that the handling of the edit finds the new
    // state in the element.
    monitor.dialog()->valueChangedByUser(index);
  }

  // Must stay declared before d, whose initializer calls monitor.driver(); members are built in
  // the order of their declaration.
  OpenHPGLMonitor monitor;
  DialogDriver d = monitor.driver();
};

// One edit and all four lengths expected after it, so a row also shows that the three lengths not
// typed keep their starting values.
struct LengthCase {
  const char* unit;
  const char* label;
  const char* typed;
  float width, height, x, y;  // the action's settings afterwards, in mm
};

TEST_F(BaseItems, LengthFieldsWriteOneComponentInTheCurrentUnit) {
  // The typed number times the unit's length in mm gives the setting: 8 inches are 8 * 25.4 =
  // 203.2, and 0.5 metres are 500. Negative numbers and zero are taken as they are. A leading
  // blank, a plus sign, exponents and hexadecimal are read too: 0x10 is 16, and -0x1.8p1 is -1.5 *
  // 2 = -3. The " +1e-2" metres come to 10 mm, the same as the starting position.
  const LengthCase cases[] = {
      {"Inchs", "Width :", "8", 203.2f, 277, 10, 10},
      {"Meters", "Height :", "0.5", 190, 500, 10, 10},
      {"Millimeters", "Pos X :", "12.5", 190, 277, 12.5f, 10},
      {"Inchs", "Pos Y :", "1", 190, 277, 10, 25.4f},
      {"Millimeters", "Width :", "-5", -5, 277, 10, 10},
      {"Millimeters", "Height :", "0", 190, 0, 10, 10},
      {"Meters", "Pos X :", " +1e-2", 190, 277, 10, 10},
      {"Millimeters", "Width :", "0x10", 16, 277, 10, 10},
      {"Millimeters", "Pos Y :", "-0x1.8p1", 190, 277, 10, -3},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.label + " " + c.typed);
    // Each row starts again from 190 x 277 at (10, 10), or the edit of the row before would show
    // up in the lengths that this row expects unchanged. The unit has to be chosen before typing,
    // since the text is read in the unit current at that moment.
    action()->setDrawingDimensions(SbVec2f(190, 277));
    action()->setStartPosition(SbVec2f(10, 10));
    d.choose("Unit :", c.unit);
    d.type(c.label, c.typed);
    EXPECT_NEAR(action()->getDrawingDimensions()[0], c.width, 1e-4);
    EXPECT_NEAR(action()->getDrawingDimensions()[1], c.height, 1e-4);
    EXPECT_NEAR(action()->getStartPosition()[0], c.x, 1e-4);
    EXPECT_NEAR(action()->getStartPosition()[1], c.y, 1e-4);
    EXPECT_EQ(d.text(c.label), c.typed) << "a field keeps the text as typed";
  }
}

TEST_F(BaseItems, TrailingTextIsIgnoredAndKeptInTheField) {
  // Reading stops at the first character that can't continue the number, so the "mm" plays no part
  // in the conversion: 12.5 is taken in the selected unit, which is millimetres at the start.
  d.type("Pos X :", "12.5mm");
  EXPECT_FLOAT_EQ(action()->getStartPosition()[0], 12.5f);
  EXPECT_FLOAT_EQ(action()->getStartPosition()[1], 10);
  EXPECT_EQ(d.text("Pos X :"), "12.5mm");
}

TEST_F(BaseItems, UpdatersShowTheSettingsInTheCurrentUnit) {
  action()->setStartPosition(SbVec2f(25.4f, 50.8f));
  struct Case {
    const char* unit;
    const char *width, *height, *x, *y;
    float nominal, nominalMax;
  };
  // The texts are the stored floats divided by the unit and printed with six decimals: 190 / 25.4
  // gives 7.480315. The float nearest to 50.8 lies slightly below it, which is why millimetres
  // show 50.799999 while inches still round to 2.000000.
  const Case cases[] = {
      {"Inchs", "7.480315", "10.905512", "1.000000", "2.000000", 0.35f / 25.4f, 10 / 25.4f},
      {"Meters", "0.190000", "0.277000", "0.025400", "0.050800", 0.00035f, 0.01f},
      {"Millimeters", "190.000000", "277.000000", "25.400000", "50.799999", 0.35f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Typed again in each round because a field keeps its text as typed: finding "2.000000"
    // instead of "2" afterwards shows that the unit change rewrote the field from the action, and
    // did so without converting it.
    d.type("Border Width :", "2");
    d.choose("Unit :", c.unit);
    EXPECT_EQ(d.text("Width :"), c.width);
    EXPECT_EQ(d.text("Height :"), c.height);
    EXPECT_EQ(d.text("Pos X :"), c.x);
    EXPECT_EQ(d.text("Pos Y :"), c.y);
    EXPECT_EQ(d.text("Border Width :"), "2.000000") << "the border width has no unit";
    EXPECT_NEAR(d.value("Nominal width :"), c.nominal, 1e-7);
    auto* slider = static_cast<PoXtRealSliderData*>(d.element("Nominal width :"));
    // The slider's range follows the unit along with its value: the upper end is 10 mm, so about
    // 0.3937 in inches and 0.01 in metres. The miter limit is no length, and its end stays 20 in
    // every unit.
    EXPECT_FLOAT_EQ(slider->getMin(), 0);
    EXPECT_FLOAT_EQ(slider->getMax(), c.nominalMax);
    auto* miter = static_cast<PoXtRealSliderData*>(d.element("Miter Limit :"));
    EXPECT_FLOAT_EQ(miter->getMax(), 20);
  }
}

// Everything the action holds, to see that an edit changed only its own setting.
std::string settingsOf(const SoVectorizeAction* a) {
  float border = 0;
  SbColor borderColor, background;
  a->getBorder(&border, &borderColor);
  int backgroundOn = a->getBackgroundColor(&background);
  std::string s;
  for (float v : {a->getDrawingDimensions()[0], a->getDrawingDimensions()[1],
                  a->getStartPosition()[0], a->getStartPosition()[1], border, borderColor[0],
                  borderColor[1], borderColor[2], background[0], background[1], background[2],
                  a->getNominalWidth(), a->getMiterLimit()})
    s += std::to_string(v) + " ";
  for (int v : {backgroundOn, static_cast<int>(a->getOrientation()),
                static_cast<int>(a->getColorTranslationMethod()),
                static_cast<int>(a->getLineEndStyle()), static_cast<int>(a->getLineJoinsStyle()),
                a->getPenNum(), a->getColorPriority()})
    s += std::to_string(v) + " ";
  // Values are joined in a fixed order with six decimals each, so a change smaller than that can
  // go unnoticed. The unit isn't part of the string; tests that care about it ask the monitor.
  return s;
}

TEST_F(BaseItems, AUnitChangeWritesNothingToTheAction) {
  const std::string before = settingsOf(action());
  d.choose("Unit :", "Inchs");
  d.choose("Unit :", "Meters");
  EXPECT_EQ(settingsOf(action()), before);
  // The unit is kept apart from the settings compared above, so this check is what shows that the
  // two choices took effect at all.
  EXPECT_EQ(monitor.unit(), SoVectorizeAction::UNIT_METER);
}

TEST_F(BaseItems, RefusedTextChangesNothingAndShowsTheCurrentValue) {
  // Three kinds of text are refused: those that don't start with a number, such as "x3", "+-2" or
  // blanks; the words for NaN and infinity, which C's number parsing would accept; and 1e999,
  // which is too large for a float or a double.
  const char* const refused[] = {"abc", "", "   ", "nan", "NaN", "inf", "-inf", "infinity",
                                 "1e999", "x3", "+-2", "."};
  struct Field {
    const char* label;
    const char* shown;  // the current value in the "%f" form, inches selected
  };
  const Field fields[] = {{"Width :", "7.480315"},
                          {"Height :", "10.905512"},
                          {"Pos X :", "0.393701"},
                          {"Pos Y :", "0.393701"},
                          {"Border Width :", "0.000000"}};
  // With inches selected, a restored field has to be converted again: the position of 10 mm must
  // come back as 0.393701, not as 10. The border width has no unit and comes back as stored.
  d.choose("Unit :", "Inchs");
  const std::string before = settingsOf(action());
  for (const Field& field : fields) {
    for (const char* text : refused) {
      SCOPED_TRACE(std::string(field.label) + " \"" + text + "\"");
      d.type(field.label, text);
      EXPECT_EQ(settingsOf(action()), before);
      EXPECT_EQ(d.text(field.label), field.shown);
    }
  }
}

TEST_F(BaseItems, ABorderWidthEditKeepsTheBorderColour) {
  // The action takes width and colour in one call, so an edit of the width has to pass the present
  // colour along. It is set here without updating the dialog, so the edit must find it in the
  // action. Inches are selected to show that the 3 is stored as 3 and not as 76.2.
  action()->setBorder(1, SbColor(0.2f, 0.4f, 0.6f));
  d.choose("Unit :", "Inchs");
  d.type("Border Width :", "3");
  float width = 0;
  SbColor color;
  action()->getBorder(&width, &color);
  EXPECT_FLOAT_EQ(width, 3);
  EXPECT_EQ(color, SbColor(0.2f, 0.4f, 0.6f));
}

TEST_F(BaseItems, SlidersWriteInTheCurrentUnit) {
  d.slide("Nominal width :", 0.5f);
  EXPECT_FLOAT_EQ(action()->getNominalWidth(), 0.5f);
  d.choose("Unit :", "Inchs");
  // 0.01 inches times 25.4 are 0.254 mm. The miter limit below is slid in inches too, yet its 15
  // must arrive unconverted.
  d.slide("Nominal width :", 0.01f);
  EXPECT_NEAR(action()->getNominalWidth(), 0.254f, 1e-6);
  d.slide("Miter Limit :", 15);
  EXPECT_FLOAT_EQ(action()->getMiterLimit(), 15);
}

TEST_F(BaseItems, ANominalWidthBeyondTheRangeIsShownWithinIt) {
  action()->setNominalWidth(20);
  // Needed because the setting was changed on the action directly, not through the dialog. The
  // slider then stops at its end of 10 mm, and that clamped value must not flow back over the 20.
  monitor.updateXtElements();
  EXPECT_FLOAT_EQ(d.value("Nominal width :"), 10);
  EXPECT_FLOAT_EQ(action()->getNominalWidth(), 20) << "showing it changes no setting";
}

TEST_F(BaseItems, ChoicesAreTheActionsValues) {
  struct Case {
    const char* label;
    const char* entry;
    int value;
  };
  const Case cases[] = {
      {"Color translation :", "Reverse only black&white", 0},
      {"Color translation :", "As is", 1},
      {"Color translation :", "Reverse", 2},
      {"Line End :", "Butt", 0},
      {"Line End :", "Square", 1},
      {"Line End :", "Triangular", 2},
      {"Line End :", "Round", 3},
      {"Line Joins :", "None", 0},
      {"Line Joins :", "Mitered", 1},
      {"Line Joins :", "Mitered beveled", 2},
      {"Line Joins :", "Triangular", 3},
      {"Line Joins :", "Rounded", 4},
  };
  // Labels other than the first two fall through to the line joins, so a row for another choice
  // needs its own branch here.
  auto valueOf = [&](const std::string& label) {
    if (label == "Color translation :") return static_cast<int>(action()->getColorTranslationMethod());
    if (label == "Line End :") return static_cast<int>(action()->getLineEndStyle());
    return static_cast<int>(action()->getLineJoinsStyle());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.entry);
    d.choose(c.label, c.entry);
    EXPECT_EQ(valueOf(c.label), c.value);
  }
  // The opposite direction: the settings change on the action, and the choices follow once
  // updateXtElements has run. The joins, for example, go from Rounded, left by the last row, back
  // to Mitered.
  action()->setLineEndStyle(SoVectorizeAction::ROUND_END);
  action()->setLineJoinsStyle(SoVectorizeAction::MITERED_JOIN);
  action()->setColorTranslationMethod(SoVectorizeAction::AS_IS);
  monitor.updateXtElements();
  EXPECT_EQ(d.choice("Line End :"), "Round");
  EXPECT_EQ(d.choice("Line Joins :"), "Mitered");
  EXPECT_EQ(d.choice("Color translation :"), "As is");
}

TEST_F(BaseItems, TogglesNameTheActionsSetting) {
  d.toggle("Orientation :", "Landscape");
  EXPECT_EQ(action()->getOrientation(), SoVectorizeAction::LANDSCAPE);
  d.toggle("Orientation :", "Portrait");
  EXPECT_EQ(action()->getOrientation(), SoVectorizeAction::PORTRAIT);

  // The colour is set while the background is off. Flag and colour share one setter, so both
  // toggles below must hand the stored colour on, or it would be lost.
  action()->setBackgroundColor(0, SbColor(0.1f, 0.2f, 0.3f));
  SbColor color;
  d.toggle("Background :", "Visible");
  EXPECT_EQ(action()->getBackgroundColor(&color), 1);
  EXPECT_EQ(color, SbColor(0.1f, 0.2f, 0.3f));
  d.toggle("Background :", "Invisible");
  EXPECT_EQ(action()->getBackgroundColor(&color), 0);
  EXPECT_EQ(color, SbColor(0.1f, 0.2f, 0.3f)) << "switching off keeps the colour";

  d.toggle("Priority :", "Width");
  EXPECT_EQ(action()->getColorPriority(), 0);
  d.toggle("Priority :", "Color");
  EXPECT_EQ(action()->getColorPriority(), 1);
}

TEST_F(BaseItems, TogglesShowTheActionsSettingWhateverTheirFirstState) {
  struct Case {
    std::function<void(SoVectorizeAction*)> set;
    const char* label;
    const char* shown;
  };
  // The first three rows leave a new action as it is and so fix its defaults. The flags 7 and 5
  // show that a value other than 0 counts as on, not just 1.
  const Case cases[] = {
      {[](SoVectorizeAction*) {}, "Orientation :", "Portrait"},
      {[](SoVectorizeAction*) {}, "Background :", "Invisible"},
      {[](SoVectorizeAction*) {}, "Priority :", "Color"},
      {[](SoVectorizeAction* a) { a->setOrientation(SoVectorizeAction::LANDSCAPE); },
       "Orientation :", "Landscape"},
      {[](SoVectorizeAction* a) { a->setBackgroundColor(7, SbColor(1, 1, 1)); }, "Background :",
       "Visible"},
      {[](SoVectorizeAction* a) { a->setColorPriority(5); }, "Priority :", "Color"},
      {[](SoVectorizeAction* a) { a->setColorPriority(0); }, "Priority :", "Width"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.shown);
    auto* fresh = new SoVectorizeHPGLAction;
    c.set(fresh);
    // The action is prepared before the monitor gets it, and no updateXtElements follows:
    // setAction itself has to bring the toggles in line. A new action for each row keeps settings
    // from carrying over.
    monitor.setAction(fresh, 1);
    EXPECT_EQ(d.state(c.label), c.shown);
  }
}

// A length is stored in millimetres: an edit that would make it infinite
// there is refused like text without a number, however finite it is in the
// unit typed. Its neighbours at the edge of what a float holds are taken.
TEST_F(BaseItems, ALengthNotFiniteInMillimetresIsRefused) {
  struct Case {
    const char* unit;
    const char* label;
    const char* typed;
    const char* shown;  // afterwards: the current value again, or the text as typed
    bool taken;
  };
  // A float ends near 3.403e38. In mm, 3.5e35 metres would be 3.5e38 and -2e37 inches about
  // -5.1e38, both beyond it, while 1e37 inches are 2.54e38 and -3.4e35 metres are -3.4e38, which
  // still fit. In millimetres, 3.4e38 needs no scaling and is taken.
  const Case cases[] = {
      {"Inchs", "Height :", "3.4e38", "10.905512", false},
      {"Meters", "Width :", "1e36", "0.190000", false},
      {"Inchs", "Pos X :", "-2e37", "0.393701", false},
      {"Meters", "Pos Y :", "3.5e35", "0.010000", false},
      {"Inchs", "Height :", "1e37", "1e37", true},
      {"Millimeters", "Width :", "3.4e38", "3.4e38", true},
      {"Meters", "Pos X :", "-3.4e35", "-3.4e35", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.label + " " + c.typed);
    // A new action brings back the default lengths that the refused rows expect to see, and drops
    // the huge value a taken row has left. The unit belongs to the monitor, so it is chosen anew
    // in each row.
    monitor.setAction(new SoVectorizeHPGLAction, 1);
    d.choose("Unit :", c.unit);
    const std::string before = settingsOf(action());
    d.type(c.label, c.typed);
    EXPECT_EQ(d.text(c.label), c.shown);
    if (!c.taken) EXPECT_EQ(settingsOf(action()), before);
    else EXPECT_NE(settingsOf(action()), before);
    // Changing the unit rewrites the fields from the action, so an infinite length stored there
    // would now appear in their text, where std::stof reads "inf" as infinity and the check below
    // fails.
    d.choose("Unit :", "Millimeters");
    for (const char* label : {"Width :", "Height :", "Pos X :", "Pos Y :"}) {
      SCOPED_TRACE(label);
      EXPECT_TRUE(std::isfinite(std::stof(d.text(label)))) << d.text(label);
    }
    EXPECT_TRUE(std::isfinite(action()->getDrawingDimensions()[1]));
  }
}

// A view may report any state of a toggle: state 0 shows the first text and
// every other state the second, and the setting is the one the text names.
TEST_F(BaseItems, TogglesTakeEveryStateAsTheTextItShows) {
  for (int state : {-1, 2, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(state);
    // Each toggle starts at the setting of its first text, so that the second text is a real
    // change. The state is not the setting's value: for Background and Priority the second texts,
    // Invisible and Width, stand for 0, so a state of 2 has to end as 0 there.
    action()->setOrientation(SoVectorizeAction::PORTRAIT);
    action()->setBackgroundColor(1, SbColor(0.1f, 0.2f, 0.3f));
    action()->setColorPriority(1);
    setRaw("Orientation :", &PoXtToggleButtonData::setState, state);
    setRaw("Background :", &PoXtToggleButtonData::setState, state);
    setRaw("Priority :", &PoXtToggleButtonData::setState, state);
    EXPECT_EQ(d.state("Orientation :"), "Landscape");
    EXPECT_EQ(static_cast<int>(action()->getOrientation()), SoVectorizeAction::LANDSCAPE);
    SbColor color;
    EXPECT_EQ(action()->getBackgroundColor(&color), 0);
    EXPECT_EQ(color, SbColor(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(action()->getColorPriority(), 0);
  }
}

// A choice past its entries (or before the first) names no setting: it is
// refused, and the choice shows the current setting again.
TEST_F(BaseItems, ChoicesPastTheirEntriesAreRefused) {
  struct Case {
    const char* label;
    int index;
    const char* shown;
  };
  // The positive indices other than INT_MAX are the number of entries, the first index past the
  // end: 3 for the units, 3 for the colour translation, 4 for the line ends and 5 for the joins.
  // Adding an entry to a choice makes its index here a valid one.
  const Case cases[] = {
      {"Unit :", -1, "Millimeters"},          {"Unit :", 3, "Millimeters"},
      {"Color translation :", 3, "As is"},     {"Color translation :", INT_MIN, "As is"},
      {"Line End :", 4, "Round"},              {"Line End :", -1, "Round"},
      {"Line Joins :", 5, "Mitered"},          {"Line Joins :", INT_MAX, "Mitered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.index));
    // Set on the action without updating the dialog, so the entry shown after the refusal has to
    // agree with the action's setting at that moment.
    action()->setColorTranslationMethod(SoVectorizeAction::AS_IS);
    action()->setLineEndStyle(SoVectorizeAction::ROUND_END);
    action()->setLineJoinsStyle(SoVectorizeAction::MITERED_JOIN);
    const std::string before = settingsOf(action());
    setRaw(c.label, &PoXtChoiceButtonData::setSelectedItem, c.index);
    EXPECT_EQ(d.choice(c.label), c.shown);
    EXPECT_EQ(settingsOf(action()), before);
    EXPECT_EQ(monitor.unit(), SoVectorizeAction::UNIT_MILLIMETER);
  }
}

// A slider may be given a value beyond its range; it shows it at the end,
// and the setting is the value shown.
TEST_F(BaseItems, SlidersTakeAValueBeyondTheirRangeAsTheEndTheyShow) {
  // In inches the nominal slider ends at 10 / 25.4, about 0.3937. The value must be limited before
  // it is converted: 3e38 inches would overflow a float in mm, while the limited value comes back
  // as 10 mm.
  d.choose("Unit :", "Inchs");
  struct Case {
    const char* label;
    float value;
    float (*setting)(const SoVectorizeAction*);
    float expected;
  };
  auto nominal = [](const SoVectorizeAction* a) { return a->getNominalWidth(); };
  auto miter = [](const SoVectorizeAction* a) { return a->getMiterLimit(); };
  const Case cases[] = {
      {"Nominal width :", 3e38f, nominal, 10},
      {"Nominal width :", -1, nominal, 0},
      {"Miter Limit :", 1e30f, miter, 20},
      {"Miter Limit :", -5, miter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.value));
    d.slide(c.label, c.value);
    // The end of the range goes to inches and back in floating point, so 10 may return with a tiny
    // error, which the tolerance absorbs.
    EXPECT_NEAR(c.setting(action()), c.expected, 1e-5);
  }
}

}  // namespace

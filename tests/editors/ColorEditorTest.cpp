// The border and background colour editors, opened from their buttons and driven as a user does.
#include <gtest/gtest.h>

#include "support/TestMonitors.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtTriggerButtonData.h"

#include <cmath>

namespace {


// Compares channel by channel with a fixed tolerance of 1e-5, for colours that went through an HSV
// conversion and may have picked up rounding. Colours that are only passed on are compared with ==
// in the tests instead.
bool near(const PoXtColor& a, const SbColor& b) {
  return std::abs(a.r - b[0]) < 1e-5 && std::abs(a.g - b[1]) < 1e-5 && std::abs(a.b - b[2]) < 1e-5;
}

// Hue runs from 0 to 1 here, not in degrees: 0 and 1 are both red and 1/3 is green.
SbColor hsv(float h, float s, float v) {
  SbColor c;
  c.setHSVValue(h, s, v);
  return c;
}

// A flat monitor, so both "Color Editor :" buttons are in its dialog.
class ColorEditor : public ::testing::Test {
protected:
  ColorEditor() {
    monitor.setPresentation(PoPrintMonitor::FLAT);
    monitor.show();
  }
  // The first element with the label is the border's button. The background button has the same
  // label, so backgroundButton() starts its search one past this index.
  int borderButton() const { return monitor.driver().find("Color Editor :"); }
  int backgroundButton() const {
    PoXtDialog* d = monitor.dialog();
    for (int i = borderButton() + 1; i < d->getNum(); ++i)
      if (std::string(d->get1Value(i)->getLabel()) == "Color Editor :") return i;
    return -1;
  }
  std::string buttonText(int index) const {
    // The cast is unchecked, so the index must be that of a trigger button, as borderButton() and
    // backgroundButton() give.
    return static_cast<PoXtTriggerButtonData*>(monitor.dialog()->get1Value(index))
        ->getButtonLabel();
  }
  // Goes by index because the two colour buttons share a label, so a press by label could not tell
  // them apart.
  void press(int index) { monitor.dialog()->valueChangedByUser(index); }
  // The editor windows live as top-level dialogs titled "Color Editor".
  std::vector<PoXtDialog*> editorWindows() const {
    // The title alone decides. Neither visibility nor the owning monitor is checked, so where
    // several editors exist a test has to pick one by its position in the list.
    std::vector<PoXtDialog*> found;
    for (PoXtDialog* d : PoXtDialog::getTopLevelDialogs())
      if (std::string(d->getTitle()) == "Color Editor") found.push_back(d);
    return found;
  }
  SbColor border() const {
    // getBorder hands back width and colour together; the width is dropped here, and tests that
    // care about it call getBorder themselves.
    float width = 0;
    SbColor color;
    monitor.action()->getBorder(&width, &color);
    return color;
  }

  // Made anew for each test, since gtest constructs the fixture per test, so a test starts with no
  // editor window and can count from zero.
  OpenHPGLMonitor monitor;
};

TEST_F(ColorEditor, TheBorderButtonOpensAnEditorOnTheBorderColour) {
  // Set before the press so that the editor has it to show on opening. The three channels differ,
  // so a slider bound to the wrong one is noticed.
  monitor.action()->setBorder(2, SbColor(0.2f, 0.4f, 0.6f));
  press(borderButton());
  ASSERT_EQ(editorWindows().size(), 1u);
  PoXtDialog* window = editorWindows()[0];
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(buttonText(borderButton()), "Hide");
  DialogDriver e(window);
  EXPECT_EQ(e.layout(), (std::vector<std::string>{"Color Type :", "R :", "G :", "B :"}));
  EXPECT_EQ(e.choice("Color Type :"), "RGB");
  EXPECT_FLOAT_EQ(e.value("R :"), 0.2f);
  EXPECT_FLOAT_EQ(e.value("G :"), 0.4f);
  EXPECT_FLOAT_EQ(e.value("B :"), 0.6f);
  // Each RGB gradient runs from black to its pure primary, whatever the other channels hold: with
  // the border at 0.2, 0.4, 0.6 the G slider still ends at 0, 1, 0.
  const SbColor ends[] = {SbColor(1, 0, 0), SbColor(0, 1, 0), SbColor(0, 0, 1)};
  const char* labels[] = {"R :", "G :", "B :"};
  for (int k = 0; k < 3; ++k) {
    auto* slider = static_cast<PoXtRealSliderData*>(e.element(labels[k]));
    // An assertion rather than an expectation, because the next two lines index the vector.
    ASSERT_EQ(slider->getAppearanceColors().size(), 2u) << labels[k];
    EXPECT_TRUE(near(slider->getAppearanceColors()[0], SbColor(0, 0, 0)));
    EXPECT_TRUE(near(slider->getAppearanceColors()[1], ends[k]));
  }

  // Width and colour are set in one call, so an edit of one channel must carry the rest along:
  // 0.2, 0.4, 0.6 becomes 0.2, 1, 0.6 and the width of 2 is written back.
  e.slide("G :", 1);
  float width = 0;
  SbColor color;
  monitor.action()->getBorder(&width, &color);
  EXPECT_EQ(color, SbColor(0.2f, 1, 0.6f));
  EXPECT_FLOAT_EQ(width, 2) << "the border width stays";

  // The second press hides the window and does not destroy it, so the pointer taken above can
  // still be asked.
  press(borderButton());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(buttonText(borderButton()), "Show");
}

TEST_F(ColorEditor, HSVShowsHueSaturationValueAndKeepsTheColour) {
  // In HSV this is a hue of about 0.056 (20 degrees), a saturation of 0.75 and a value of 0.8,
  // three distinct numbers for the three sliders.
  const SbColor start(0.8f, 0.4f, 0.2f);
  monitor.action()->setBorder(1, start);
  press(borderButton());
  DialogDriver e(editorWindows().at(0));
  e.choose("Color Type :", "HSV");
  EXPECT_EQ(e.layout(), (std::vector<std::string>{"Color Type :", "H :", "S :", "V :"}));
  float h = 0, s = 0, v = 0;
  start.getHSVValue(h, s, v);
  EXPECT_NEAR(e.value("H :"), h, 1e-6);
  EXPECT_NEAR(e.value("S :"), s, 1e-6);
  EXPECT_NEAR(e.value("V :"), v, 1e-6);
  // Exact equality on purpose: converting to HSV and writing the result back could shift a channel
  // by a rounding step.
  EXPECT_EQ(border(), start) << "changing the colour type changes no colour";

  // Fetched after the switch to HSV, as the layout had no "H :" element before. The pointer is
  // used again after the saturation edit, which keeps the layout.
  auto* hue = static_cast<PoXtRealSliderData*>(e.element("H :"));
  ASSERT_EQ(hue->getAppearanceColors().size(), 7u);
  EXPECT_EQ(hue->getAppearanceSpread(), 1);
  // Seven stops a sixth apart, red at both ends, drawn with the current saturation and value
  // rather than at full strength. At s 0.75 and v 0.8 the first stop is 0.8, 0.2, 0.2.
  for (int k = 0; k < 7; ++k)
    EXPECT_TRUE(near(hue->getAppearanceColors()[k], hsv(k / 6.0f, s, v))) << k;
  auto* saturation = static_cast<PoXtRealSliderData*>(e.element("S :"));
  EXPECT_TRUE(near(saturation->getAppearanceColors()[0], hsv(h, 0, v)));
  EXPECT_TRUE(near(saturation->getAppearanceColors()[1], hsv(h, 1, v)));

  // No saturation: a grey; the gradients follow it, the hue stays as it was.
  e.slide("S :", 0);
  // With saturation 0 the three channels equal the value, here 0.8.
  EXPECT_NEAR(border()[0], v, 1e-6);
  EXPECT_NEAR(border()[1], v, 1e-6);
  EXPECT_NEAR(border()[2], v, 1e-6);
  EXPECT_NEAR(e.value("H :"), h, 1e-6);
  // Stop 3 is a cyan while there is saturation; at saturation 0 the whole hue gradient is the same
  // grey.
  EXPECT_TRUE(near(hue->getAppearanceColors()[3], SbColor(v, v, v)));
  // The saturated end still has the old hue. The grey in the action cannot supply it, so the
  // editor has to hold it itself.
  EXPECT_TRUE(near(saturation->getAppearanceColors()[1], hsv(h, 1, v)));

  e.choose("Color Type :", "RGB");
  EXPECT_EQ(e.layout(), (std::vector<std::string>{"Color Type :", "R :", "G :", "B :"}));
  EXPECT_NEAR(e.value("R :"), v, 1e-6);
}

// A grey or black has no hue (and black no saturation) of its own: dragging
// through one and back gives the colour the user started from.
TEST_F(ColorEditor, HSVKeepsHueAndSaturationThroughGreyAndBlack) {
  // Hue about 0.583, saturation about 0.667, value 0.6. Taking S to 0 gives the grey 0.6, 0.6, 0.6
  // and taking V to 0 gives black, so the two rounds cover both kinds of lost hue.
  const SbColor start(0.2f, 0.4f, 0.6f);
  float h = 0, s = 0, v = 0;
  start.getHSVValue(h, s, v);
  struct Case {
    const char* slider;
    float back;
  };
  for (const Case& c : {Case{"S :", s}, Case{"V :", v}}) {
    SCOPED_TRACE(c.slider);
    // Writes to the action behind the open editor's back, so in the second round the editor still
    // shows the colour the first one left until setAction refreshes it.
    monitor.action()->setBorder(1, start);
    monitor.setAction(monitor.action(), 1);  // the open editor shows the colour again
    // The button toggles, so a press in the second round would hide the editor instead of opening
    // it.
    if (editorWindows().empty()) press(borderButton());
    DialogDriver e(editorWindows().at(0));
    e.choose("Color Type :", "HSV");
    e.slide(c.slider, 0);
    EXPECT_NEAR(e.value("H :"), h, 1e-6);
    e.slide(c.slider, c.back);
    EXPECT_NEAR(border()[0], start[0], 1e-5);
    EXPECT_NEAR(border()[1], start[1], 1e-5);
    EXPECT_NEAR(border()[2], start[2], 1e-5);

    // Through RGB and back to HSV without an edit, the hue is the one held.
    e.slide(c.slider, 0);
    e.choose("Color Type :", "RGB");
    e.choose("Color Type :", "HSV");
    EXPECT_NEAR(e.value("H :"), h, 1e-6);
    EXPECT_NEAR(e.value(c.slider), 0, 1e-6);
    // An RGB edit starts from the colour again.
    e.choose("Color Type :", "RGB");
    // The edit lands on the grey or black now in the action, not on the start colour. In the S
    // round 0.6, 0.6, 0.6 becomes 0.3, 0.6, 0.6 with hue 0.5; in the V round black becomes 0.3, 0,
    // 0 with hue 0. Either differs from the held 0.583, so a stale hue would show.
    e.slide("R :", 0.3f);
    float rh = 0, rs = 0, rv = 0;
    border().getHSVValue(rh, rs, rv);
    e.choose("Color Type :", "HSV");
    EXPECT_NEAR(e.value("H :"), rh, 1e-6);
    EXPECT_NEAR(e.value("S :"), rs, 1e-6);
    // Leaves the editor in RGB, so the next round's switch to HSV starts from RGB as the first one
    // did.
    e.choose("Color Type :", "RGB");
  }
}

// A slider given a value beyond 0..1 shows it at the end, and the colour
// takes the end: no colour component outside 0..1 reaches the action.
TEST_F(ColorEditor, SliderValuesBeyondTheirRangeGiveTheColourAtTheEnd) {
  monitor.action()->setBorder(2, SbColor(0.2f, 0.4f, 0.6f));
  press(borderButton());
  DialogDriver d(editorWindows().at(0));
  // 5 is taken as 1 and -3 as 0, while the untouched B stays at 0.6.
  d.slide("R :", 5);
  d.slide("G :", -3);
  EXPECT_EQ(border(), SbColor(1, 0, 0.6f));
  d.choose("Color Type :", "HSV");
  d.slide("H :", 1e30f);  // the end of the hue slider is red again
  d.slide("S :", 7);
  d.slide("V :", -1e30f);
  EXPECT_EQ(border(), SbColor(0, 0, 0));
  // 2 is taken as 1. Hue and saturation were held at their ends through the black, so the colour
  // comes back as full red and not as white.
  d.slide("V :", 2);
  EXPECT_EQ(border(), SbColor(1, 0, 0));
}

TEST_F(ColorEditor, TheBackgroundButtonWorksOnlyWhileTheBackgroundIsOn) {
  // The background is still off, so the press must neither make a window nor turn the text to
  // "Hide".
  press(backgroundButton());
  EXPECT_TRUE(editorWindows().empty());
  EXPECT_EQ(buttonText(backgroundButton()), "Show");

  // The first argument switches the background on. The action is changed directly, without a
  // refresh of the monitor, so the press has to find the new state in the action.
  monitor.action()->setBackgroundColor(1, SbColor(0, 0, 1));
  press(backgroundButton());
  ASSERT_EQ(editorWindows().size(), 1u);
  DialogDriver e(editorWindows()[0]);
  EXPECT_FLOAT_EQ(e.value("B :"), 1);
  e.slide("R :", 0.5f);
  SbColor color;
  // The return value is the on/off state: a colour edit must leave the background switched on.
  EXPECT_EQ(monitor.action()->getBackgroundColor(&color), 1);
  EXPECT_EQ(color, SbColor(0.5f, 0, 1));
}

// An open editor shows the new action's colour, so its first edit changes
// one channel of that colour, not of the old action's.
TEST_F(ColorEditor, AfterSetActionTheEditorsShowAndEditTheNewActionsColours) {
  struct Case {
    const char* name;
    bool border;  // else the background
    // Plain function pointers suffice because the lambdas in the table capture nothing. They let
    // one test body serve both colours, whose setters and getters differ in shape.
    void (*give)(SoVectorizeAction*, const SbColor&);
    SbColor (*read)(SoVectorizeAction*);
  };
  const Case cases[] = {
      {"border", true,
       [](SoVectorizeAction* a, const SbColor& c) { a->setBorder(4, c); },
       [](SoVectorizeAction* a) {
         float width = 0;
         SbColor c;
         a->getBorder(&width, &c);
         return c;
       }},
      {"background", false,
       [](SoVectorizeAction* a, const SbColor& c) { a->setBackgroundColor(1, c); },
       [](SoVectorizeAction* a) {
         SbColor c;
         a->getBackgroundColor(&c);
         return c;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Heap actions go to the monitor with a 1 and are not deleted here; a fixture that keeps its
    // action as a member passes 0. The old pointer is not touched again once a replacement is set.
    auto* old = new SoVectorizeHPGLAction;
    c.give(old, SbColor(0.1f, 0.2f, 0.3f));
    monitor.setAction(old, 1);
    // The border editor of the first round still exists in the second, so the count is compared
    // with the one before the press: 0 to 1, then 1 to 2. The newest window is taken from the back
    // of the list.
    size_t before = editorWindows().size();
    const int button = c.border ? borderButton() : backgroundButton();
    press(button);
    ASSERT_EQ(editorWindows().size(), before + 1);
    DialogDriver e(editorWindows().back());

    auto* replacement = new SoVectorizeHPGLAction;
    c.give(replacement, SbColor(0.7f, 0.8f, 0.9f));
    monitor.setAction(replacement, 1);
    EXPECT_FLOAT_EQ(e.value("R :"), 0.7f);
    EXPECT_FLOAT_EQ(e.value("G :"), 0.8f);
    EXPECT_FLOAT_EQ(e.value("B :"), 0.9f);
    // Gives 0.5, 0.8, 0.9. An editor still holding the old action's colour would write 0.5, 0.2,
    // 0.3.
    e.slide("R :", 0.5f);
    EXPECT_EQ(c.read(monitor.action()), SbColor(0.5f, 0.8f, 0.9f));
    EXPECT_EQ(buttonText(button), "Hide") << "the refresh reads the window";

    // In HSV the new colour is shown as hue, saturation and value.
    e.choose("Color Type :", "HSV");
    // Pure red has hue 0, saturation 1 and value 1. Read as RGB the sliders would be 1, 0, 0, so
    // values left unconverted are caught.
    auto* third = new SoVectorizeHPGLAction;
    c.give(third, SbColor(1, 0, 0));
    monitor.setAction(third, 1);
    EXPECT_FLOAT_EQ(e.value("H :"), 0);
    EXPECT_FLOAT_EQ(e.value("S :"), 1);
    EXPECT_FLOAT_EQ(e.value("V :"), 1);
    e.choose("Color Type :", "RGB");
  }
}

TEST_F(ColorEditor, HidingTheMonitorHidesTheEditorsAndTheNextPressShowsThem) {
  press(borderButton());
  PoXtDialog* window = editorWindows().at(0);
  // Hiding goes through the monitor, not the colour button, so the button's text afterwards must
  // come from the window's real state.
  monitor.hide();
  EXPECT_FALSE(window->isVisible());
  monitor.show();
  EXPECT_FALSE(window->isVisible()) << "show does not reopen editor windows";
  EXPECT_EQ(buttonText(borderButton()), "Show");
  press(borderButton());
  EXPECT_TRUE(window->isVisible());

  // The close control bypasses the button too. If the press went by a remembered open flag, it
  // would try to hide a window that is already gone from the screen.
  window->closeWindowByUser();
  EXPECT_FALSE(window->isVisible());
  press(borderButton());
  EXPECT_TRUE(window->isVisible()) << "after the close control the press shows again";
  EXPECT_EQ(editorWindows().size(), 1u) << "the editor is made once";
}

// Both windows have the same title, so they are told apart by their order in the toolkit's list,
// which follows the order of the two presses.
TEST(ColorEditors, TwoMonitorsKeepTheirOwnWindows) {
  OpenHPGLMonitor first, second;
  for (OpenHPGLMonitor* m : {&first, &second}) m->setPresentation(PoPrintMonitor::FLAT);
  first.action()->setBorder(1, SbColor(1, 0, 0));
  second.action()->setBorder(1, SbColor(0, 1, 0));
  first.dialog()->valueChangedByUser(first.driver().find("Color Editor :"));
  second.dialog()->valueChangedByUser(second.driver().find("Color Editor :"));
  std::vector<PoXtDialog*> windows;
  for (PoXtDialog* d : PoXtDialog::getTopLevelDialogs())
    if (std::string(d->getTitle()) == "Color Editor") windows.push_back(d);
  ASSERT_EQ(windows.size(), 2u);
  // The second border goes from 0, 1, 0 to 0, 1, 1; the first must stay red, which would fail if
  // the editors shared state or wrote to the wrong action.
  DialogDriver(windows[1]).slide("B :", 1);
  float width = 0;
  SbColor a, b;
  first.action()->getBorder(&width, &a);
  second.action()->getBorder(&width, &b);
  EXPECT_EQ(a, SbColor(1, 0, 0));
  EXPECT_EQ(b, SbColor(0, 1, 1));
  // A second press on the first monitor's button must toggle its own window and leave the other
  // one open.
  first.dialog()->valueChangedByUser(first.driver().find("Color Editor :"));
  EXPECT_FALSE(windows[0]->isVisible());
  EXPECT_TRUE(windows[1]->isVisible());
}

}  // namespace

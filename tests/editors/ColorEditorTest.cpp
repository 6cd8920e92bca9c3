// The border and background colour editors, opened from their buttons and driven as a user does.
#include <gtest/gtest.h>

#include "support/TestMonitors.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtTriggerButtonData.h"

#include <cmath>

namespace {


bool near(const PoXtColor& a, const SbColor& b) {
  return std::abs(a.r - b[0]) < 1e-5 && std::abs(a.g - b[1]) < 1e-5 && std::abs(a.b - b[2]) < 1e-5;
}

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
  int borderButton() const { return monitor.driver().find("Color Editor :"); }
  int backgroundButton() const {
    PoXtDialog* d = monitor.dialog();
    for (int i = borderButton() + 1; i < d->getNum(); ++i)
      if (std::string(d->get1Value(i)->getLabel()) == "Color Editor :") return i;
    return -1;
  }
  std::string buttonText(int index) const {
    return static_cast<PoXtTriggerButtonData*>(monitor.dialog()->get1Value(index))
        ->getButtonLabel();
  }
  void press(int index) { monitor.dialog()->valueChangedByUser(index); }
  // The editor windows live as top-level dialogs titled "Color Editor".
  std::vector<PoXtDialog*> editorWindows() const {
    std::vector<PoXtDialog*> found;
    for (PoXtDialog* d : PoXtDialog::getTopLevelDialogs())
      if (std::string(d->getTitle()) == "Color Editor") found.push_back(d);
    return found;
  }
  SbColor border() const {
    float width = 0;
    SbColor color;
    monitor.action()->getBorder(&width, &color);
    return color;
  }

  OpenHPGLMonitor monitor;
};

TEST_F(ColorEditor, TheBorderButtonOpensAnEditorOnTheBorderColour) {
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
  const SbColor ends[] = {SbColor(1, 0, 0), SbColor(0, 1, 0), SbColor(0, 0, 1)};
  const char* labels[] = {"R :", "G :", "B :"};
  for (int k = 0; k < 3; ++k) {
    auto* slider = static_cast<PoXtRealSliderData*>(e.element(labels[k]));
    ASSERT_EQ(slider->getAppearanceColors().size(), 2u) << labels[k];
    EXPECT_TRUE(near(slider->getAppearanceColors()[0], SbColor(0, 0, 0)));
    EXPECT_TRUE(near(slider->getAppearanceColors()[1], ends[k]));
  }

  e.slide("G :", 1);
  float width = 0;
  SbColor color;
  monitor.action()->getBorder(&width, &color);
  EXPECT_EQ(color, SbColor(0.2f, 1, 0.6f));
  EXPECT_FLOAT_EQ(width, 2) << "the border width stays";

  press(borderButton());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(buttonText(borderButton()), "Show");
}

TEST_F(ColorEditor, HSVShowsHueSaturationValueAndKeepsTheColour) {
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
  EXPECT_EQ(border(), start) << "changing the colour type changes no colour";

  auto* hue = static_cast<PoXtRealSliderData*>(e.element("H :"));
  ASSERT_EQ(hue->getAppearanceColors().size(), 7u);
  EXPECT_EQ(hue->getAppearanceSpread(), 1);
  for (int k = 0; k < 7; ++k)
    EXPECT_TRUE(near(hue->getAppearanceColors()[k], hsv(k / 6.0f, s, v))) << k;
  auto* saturation = static_cast<PoXtRealSliderData*>(e.element("S :"));
  EXPECT_TRUE(near(saturation->getAppearanceColors()[0], hsv(h, 0, v)));
  EXPECT_TRUE(near(saturation->getAppearanceColors()[1], hsv(h, 1, v)));

  // No saturation: a grey, and every slider shown again from it.
  e.slide("S :", 0);
  EXPECT_NEAR(border()[0], v, 1e-6);
  EXPECT_NEAR(border()[1], v, 1e-6);
  EXPECT_NEAR(border()[2], v, 1e-6);
  EXPECT_FLOAT_EQ(e.value("H :"), 0);
  EXPECT_TRUE(near(hue->getAppearanceColors()[3], SbColor(v, v, v)));

  e.choose("Color Type :", "RGB");
  EXPECT_EQ(e.layout(), (std::vector<std::string>{"Color Type :", "R :", "G :", "B :"}));
  EXPECT_NEAR(e.value("R :"), v, 1e-6);
}

TEST_F(ColorEditor, TheBackgroundButtonWorksOnlyWhileTheBackgroundIsOn) {
  press(backgroundButton());
  EXPECT_TRUE(editorWindows().empty());
  EXPECT_EQ(buttonText(backgroundButton()), "Show");

  monitor.action()->setBackgroundColor(1, SbColor(0, 0, 1));
  press(backgroundButton());
  ASSERT_EQ(editorWindows().size(), 1u);
  DialogDriver e(editorWindows()[0]);
  EXPECT_FLOAT_EQ(e.value("B :"), 1);
  e.slide("R :", 0.5f);
  SbColor color;
  EXPECT_EQ(monitor.action()->getBackgroundColor(&color), 1);
  EXPECT_EQ(color, SbColor(0.5f, 0, 1));
}

TEST_F(ColorEditor, EditsGoToTheCurrentActionAfterSetAction) {
  press(borderButton());
  DialogDriver e(editorWindows().at(0));
  auto* replacement = new SoVectorizeHPGLAction;
  replacement->setBorder(4, SbColor(0, 0, 0));
  monitor.setAction(replacement, 1);
  e.slide("R :", 0.75f);
  EXPECT_EQ(border(), SbColor(0.75f, 0, 0));
  EXPECT_EQ(buttonText(borderButton()), "Hide") << "the refresh reads the window";
}

TEST_F(ColorEditor, HidingTheMonitorHidesTheEditorsAndTheNextPressShowsThem) {
  press(borderButton());
  PoXtDialog* window = editorWindows().at(0);
  monitor.hide();
  EXPECT_FALSE(window->isVisible());
  monitor.show();
  EXPECT_FALSE(window->isVisible()) << "show does not reopen editor windows";
  EXPECT_EQ(buttonText(borderButton()), "Show");
  press(borderButton());
  EXPECT_TRUE(window->isVisible());

  window->closeWindowByUser();
  EXPECT_FALSE(window->isVisible());
  press(borderButton());
  EXPECT_TRUE(window->isVisible()) << "after the close control the press shows again";
  EXPECT_EQ(editorWindows().size(), 1u) << "the editor is made once";
}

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
  DialogDriver(windows[1]).slide("B :", 1);
  float width = 0;
  SbColor a, b;
  first.action()->getBorder(&width, &a);
  second.action()->getBorder(&width, &b);
  EXPECT_EQ(a, SbColor(1, 0, 0));
  EXPECT_EQ(b, SbColor(0, 1, 1));
  first.dialog()->valueChangedByUser(first.driver().find("Color Editor :"));
  EXPECT_FALSE(windows[0]->isVisible());
  EXPECT_TRUE(windows[1]->isVisible());
}

}  // namespace

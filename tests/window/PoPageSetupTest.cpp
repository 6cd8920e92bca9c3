// The page set-up: sheets, margins, orientation and fixed scales typed into a monitor's fields, and the texts it reads.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/PoPrintPSMonitor.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoSeparator.h"
#include "support/DialogDriver.h"
#include "vectorize/SoVectorizeAction.h"
#include "window/PoPageSetup.h"

namespace {

// A square 40 units wide in the plane z = 0, seen through an orthographic
// camera 100 units high (so it fills 0.4 of the view's height) or a
// perspective one straight in front of it.
class SquareScene {
public:
  explicit SquareScene(bool perspective) : root(new SoSeparator) {
    root->ref();
    if (perspective) {
      auto* camera = new SoPerspectiveCamera;
      camera->position = SbVec3f(0, 0, 200);
      camera->heightAngle = 0.5f;
      camera->nearDistance = 10;
      camera->farDistance = 400;
      root->addChild(camera);
    } else {
      auto* camera = new SoOrthographicCamera;
      camera->position = SbVec3f(0, 0, 50);
      camera->height = 100;
      camera->farDistance = 100;
      root->addChild(camera);
    }
    auto* coords = new SoCoordinate3;
    coords->point = {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}};
    root->addChild(coords);
    auto* face = new SoIndexedFaceSet;
    face->coordIndex = {0, 1, 2, 3, -1};
    root->addChild(face);
  }
  ~SquareScene() { root->unref(); }
  SoSeparator* root;
};

class PageSetup : public ::testing::Test {
protected:
  PageSetup() : driver(PoXtDialog::fromWindow(monitor.getBaseWidget())) {
    monitor.setApply(scene.root);
    monitor.show();
  }

  SbVec2f size() const { return monitor.getAction()->getDrawingDimensions(); }
  SbVec2f start() const { return monitor.getAction()->getStartPosition(); }

  SquareScene scene{false};
  PoPrintPSMonitor monitor;
  DialogDriver driver;
  PoPageSetup setup{monitor};
};

TEST_F(PageSetup, SheetsAndMarginsBecomeTheDrawingSizeAndStartPosition) {
  struct Case {
    const char* paper;
    double marginX, marginY;
    PoPageLayout::Orientation orientation;
    float width, height;
    int landscape;
  } cases[] = {
      {"A4", 10, 10, PoPageLayout::KEEP, 190, 277, 0},
      {"A3", 20, 15, PoPageLayout::LANDSCAPE, 257, 390, 1},
      {"letter", 12.7, 12.7, PoPageLayout::PORTRAIT, 190.5f, 254, 0},
      {"ANSI B", 0, 0, PoPageLayout::KEEP, 279.4f, 431.8f, 0},
      {"200x100", 5, 30, PoPageLayout::KEEP, 190, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    PoPageLayout layout;
    std::string error;
    ASSERT_TRUE(PoPageSetup::parsePaper(c.paper, layout.paperWidth, layout.paperHeight, &error))
        << error;
    layout.marginX = c.marginX;
    layout.marginY = c.marginY;
    layout.orientation = c.orientation;
    ASSERT_TRUE(setup.apply(layout, &error)) << error;
    EXPECT_NEAR(size()[0], c.width, 1e-3);
    EXPECT_NEAR(size()[1], c.height, 1e-3);
    EXPECT_NEAR(start()[0], c.marginX, 1e-3);
    EXPECT_NEAR(start()[1], c.marginY, 1e-3);
    EXPECT_EQ(monitor.getAction()->getOrientation(), c.landscape);
    PoPageLayout back = PoPageSetup::current(*monitor.getAction());
    EXPECT_NEAR(back.paperWidth, layout.paperWidth, 1e-3);
    EXPECT_NEAR(back.paperHeight, layout.paperHeight, 1e-3);
  }
}

// The edits are the user's: the fields take the unit "Unit :" shows, a
// folded column is folded again and shows the new values once opened, an
// open one shows them at once.
TEST_F(PageSetup, TypesIntoTheFieldsInTheUnitShownAndLeavesTheColumnsAsFound) {
  driver.choose("Unit :", "Inchs");
  ASSERT_EQ(driver.find("Width :"), -1) << "Geometry starts folded";
  PoPageLayout layout;
  layout.paperWidth = 215.9;
  layout.paperHeight = 279.4;
  layout.marginX = layout.marginY = 25.4;
  ASSERT_TRUE(setup.apply(layout));
  EXPECT_EQ(driver.find("Width :"), -1) << "folded again";
  EXPECT_NEAR(size()[0], 165.1, 1e-3);
  EXPECT_NEAR(size()[1], 228.6, 1e-3);
  driver.fold("Geometry");
  EXPECT_EQ(driver.text("Width :"), "6.500000");
  EXPECT_EQ(driver.text("Pos Y :"), "1.000000");

  layout.marginX = 12.7;
  ASSERT_TRUE(setup.apply(layout));
  EXPECT_EQ(driver.text("Width :"), "7.500000") << "the open column shows the edit";
  EXPECT_EQ(driver.text("Pos X :"), "0.500000");
  EXPECT_EQ(driver.text("Height :"), "9.000000");
}

TEST_F(PageSetup, RefusesWhatCannotBeHadAndChangesNothing) {
  PoPageLayout good;
  ASSERT_TRUE(setup.apply(good));
  struct Case {
    const char* what;
    PoPageLayout layout;
    double unit;
    const char* reason;
  };
  PoPageLayout wide = good, negative = good, noUnit = good, tooBig = good, huge = good;
  huge.paperWidth = huge.paperHeight = 1e300;
  huge.orientation = PoPageLayout::LANDSCAPE;
  wide.marginX = 105;
  negative.marginY = -1;
  noUnit.fit = false;
  tooBig.fit = false;
  tooBig.scale = 10;
  PoPageLayout tiny = tooBig;
  tiny.scale = 1e-6;
  const Case cases[] = {
      {"margins wider than the sheet", wide, 1, "leave nothing of a 210 x 297 mm sheet"},
      {"a negative margin", negative, 1, "cannot be negative"},
      {"a scale without a unit", noUnit, 0, "unit is not known"},
      {"a scale too small to draw", tiny, 1, "the drawing is 0.0001 x 0.0001 mm, too small"},
      {"a sheet beyond the fields' numbers", huge, 1, "is more than the monitor's fields take"},
      {"a scale too large for the sheet", tooBig, 1,
       "at that scale the drawing is 1000 x 1000 mm, more than the 190 x 277 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setup.setModelUnit(c.unit);
    std::string error;
    EXPECT_FALSE(setup.apply(c.layout, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(size(), SbVec2f(190, 277));
    EXPECT_EQ(start(), SbVec2f(10, 10));
    EXPECT_EQ(monitor.getAction()->getOrientation(), SoVectorizeAction::PORTRAIT);
  }
}

// An application that offers no drawing size (its print filter leaves the
// Geometry items out) gets no page set behind the user's back.
TEST_F(PageSetup, AMonitorWithoutTheGeometryFieldsIsNotSetAtAll) {
  monitor.setPrintFilter(0x1ffff & ~0x1eUL, 0);
  PoPageLayout layout;
  layout.paperWidth = 297;
  layout.paperHeight = 420;
  std::string error;
  EXPECT_FALSE(setup.apply(layout, &error));
  EXPECT_NE(error.find("does not offer the drawing size"), std::string::npos) << error;
  EXPECT_EQ(size(), SbVec2f(190, 277));
  // The columns it looked into for the fields are folded again.
  for (const std::string& row : driver.layout()) EXPECT_NE(row.back(), '+') << row;
}

// The square is 40 units wide; at 1:1 in millimetres its drawing is 40 mm
// wide: the view, 100 units high, fills a picture of 100 x 100 mm (the
// camera's aspect is 1), centred on the sheet; at 0.18 in centimetres
// (1.8 mm a unit) 180 mm. Turned, the picture stays square.
TEST_F(PageSetup, AFixedScaleSizesTheDrawingSoTheModelComesOutAtThatScale) {
  struct Case {
    double unit, scale;
    PoPageLayout::Orientation orientation;
    double side;
  } cases[] = {
      {1, 1, PoPageLayout::PORTRAIT, 100},
      {10, 0.18, PoPageLayout::LANDSCAPE, 180},
      {25.4, 0.05, PoPageLayout::PORTRAIT, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    setup.setModelUnit(c.unit);
    PoPageLayout layout;
    layout.fit = false;
    layout.scale = c.scale;
    layout.orientation = c.orientation;
    std::string error;
    ASSERT_TRUE(setup.apply(layout, &error)) << error;
    EXPECT_NEAR(size()[0], c.side, 1e-3);
    EXPECT_NEAR(size()[1], c.side, 1e-3);
    // Centred on the A4 sheet, which stays A4.
    EXPECT_NEAR(start()[0], (210 - c.side) / 2, 1e-3);
    EXPECT_NEAR(start()[1], (297 - c.side) / 2, 1e-3);
  }
}

// In perspective the scale holds in the plane through the scene's centre
// facing the camera: there, 200 units from the eye, the view of 0.5 radians
// is 2 * 200 * tan(0.25) units high.
TEST(PageSetupPerspective, ScalesInThePlaneThroughTheCentreOfTheScene) {
  SquareScene scene(true);
  PoPrintPSMonitor monitor;
  monitor.setApply(scene.root);
  monitor.show();
  PoPageSetup setup(monitor);
  setup.setModelUnit(1);
  PoPageLayout layout;
  layout.fit = false;
  layout.scale = 0.5;
  std::string error;
  ASSERT_TRUE(setup.apply(layout, &error)) << error;
  double side = 0.5 * 2 * 200 * std::tan(0.25);
  EXPECT_NEAR(monitor.getAction()->getDrawingDimensions()[0], side, 1e-2);
  EXPECT_NEAR(monitor.getAction()->getDrawingDimensions()[1], side, 1e-2);
}

TEST(PageSetupTexts, ReadsSheetsMarginsScalesAndUnits) {
  double a = 0, b = 0;
  std::string error;
  EXPECT_TRUE(PoPageSetup::parsePaper("a5", a, b, &error));
  EXPECT_EQ(a, 148);
  EXPECT_EQ(b, 210);
  EXPECT_TRUE(PoPageSetup::parsePaper("Legal", a, b, &error));
  EXPECT_NEAR(b, 355.6, 1e-9);
  EXPECT_TRUE(PoPageSetup::parsePaper("300.5X200", a, b, &error));
  EXPECT_EQ(a, 300.5);
  EXPECT_TRUE(PoPageSetup::parseMargins("12", a, b, &error));
  EXPECT_EQ(b, 12);
  EXPECT_TRUE(PoPageSetup::parseMargins("5,7.5", a, b, &error));
  EXPECT_EQ(b, 7.5);
  EXPECT_TRUE(PoPageSetup::parseScale("1:2", a, &error));
  EXPECT_EQ(a, 0.5);
  EXPECT_TRUE(PoPageSetup::parseScale("5:1", a, &error));
  EXPECT_EQ(a, 5);
  EXPECT_TRUE(PoPageSetup::parseUnit("in", a, &error));
  EXPECT_EQ(a, 25.4);

  struct Bad {
    bool (*parse)(std::string_view, std::string*);
    const char* text;
    const char* reason;
  } bad[] = {
      {[](std::string_view t, std::string* e) { double x, y; return PoPageSetup::parsePaper(t, x, y, e); },
       "A9", "unknown paper 'A9' (known: A0, A1"},
      {[](std::string_view t, std::string* e) { double x, y; return PoPageSetup::parsePaper(t, x, y, e); },
       "0x100", "has no area"},
      {[](std::string_view t, std::string* e) { double x, y; return PoPageSetup::parsePaper(t, x, y, e); },
       "100x", "unknown paper"},
      {[](std::string_view t, std::string* e) { double x, y; return PoPageSetup::parseMargins(t, x, y, e); },
       "5,", "one length or X,Y"},
      {[](std::string_view t, std::string* e) { double x, y; return PoPageSetup::parseMargins(t, x, y, e); },
       "-3", "cannot be negative"},
      {[](std::string_view t, std::string* e) { double x; return PoPageSetup::parseScale(t, x, e); },
       "1:0", "a scale is PAPER:MODEL"},
      {[](std::string_view t, std::string* e) { double x; return PoPageSetup::parseScale(t, x, e); },
       "nan", "a scale is PAPER:MODEL"},
      {[](std::string_view t, std::string* e) { double x; return PoPageSetup::parseUnit(t, x, e); },
       "ft", "unknown unit 'ft' (known: mm, cm, m, in)"},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.text);
    error.clear();
    EXPECT_FALSE(c.parse(c.text, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace

// The page panel under the preview: its choices reach the monitor's fields and the page, refusals are told, the monitor's edits shown back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>

#include "PreviewTestScene.h"
#include "PreviewWait.h"
#include "formats/PoPrintPSMonitor.h"
#include "qt/PoQtView.h"
#include "support/TempDir.h"
#include "vectorize/SoVectorizeAction.h"
#include "window/PoPagePanel.h"
#include "window/PoPreviewWidget.h"
#include "window/PoPrintMonitorWindow.h"

namespace {

class PagePanel : public ::testing::Test {
protected:
  PagePanel() : driver(PreviewTestScene::setUp(monitor, scene.getRoot(), dir.file("out.ps"))) {}

  SbVec2f size() const { return monitor.getAction()->getDrawingDimensions(); }
  SbVec2f start() const { return monitor.getAction()->getStartPosition(); }

  TempDir dir;
  PreviewTestScene scene;
  PoQtView view;
  PoPrintPSMonitor monitor;
  DialogDriver driver;  // the monitor's rows, flat
};

TEST_F(PagePanel, ChoicesReachTheMonitorsFieldsAndThePreview) {
  PoPrintMonitorWindow window(&monitor, &view);
  PoPagePanel* panel = window.getPagePanel();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(waitUntilDrawn(window.getPreview(), 0));
  // The test page (100 x 80 at 10, 10) is a custom sheet of 120 x 100.
  EXPECT_EQ(panel->paperChoice()->currentText(), "Custom");
  EXPECT_EQ(panel->paperWidthField()->value(), 120);
  EXPECT_EQ(panel->marginXField()->value(), 10);

  qint64 before = window.getPreview()->getPicture().cacheKey();
  panel->paperChoice()->setCurrentIndex(panel->paperChoice()->findText("A5 (148 x 210 mm)"));
  panel->marginYField()->setValue(20);
  panel->orientationChoice()->setCurrentIndex(1);
  EXPECT_EQ(size(), SbVec2f(128, 170));
  EXPECT_EQ(start(), SbVec2f(10, 20));
  EXPECT_EQ(monitor.getAction()->getOrientation(), SoVectorizeAction::LANDSCAPE);
  EXPECT_EQ(driver.text("Width :"), "128.000000") << "the monitor's own field follows";
  EXPECT_EQ(driver.text("Pos Y :"), "20.000000");
  EXPECT_EQ(driver.state("Orientation :"), "Landscape");
  ASSERT_TRUE(waitUntilDrawn(window.getPreview(), before));
  const QImage& page = window.getPreview()->getPicture();
  EXPECT_NEAR(double(page.height()) / page.width(), 210.0 / 148, 0.02) << "an A5 sheet";
  QDir().mkpath(SCREENSHOT_DIR);
  window.grab().save(SCREENSHOT_DIR "/PagePanelA5Landscape.png");

  // A fixed scale: the camera's view, 2 units high, at 10:1 in millimetres
  // is a drawing of 20 x 20 mm, centred on the sheet.
  panel->unitChoice()->setCurrentIndex(panel->unitChoice()->findText("Model in mm"));
  panel->scaleChoice()->setCurrentIndex(panel->scaleChoice()->findText("10:1"));
  EXPECT_EQ(panel->problem(), "");
  EXPECT_NEAR(size()[0], 20, 1e-3);
  EXPECT_NEAR(size()[1], 20, 1e-3);
  EXPECT_NEAR(start()[0], 64, 1e-3);
  EXPECT_NEAR(start()[1], 95, 1e-3);
  QCoreApplication::processEvents();
  window.refreshPreview();
  EXPECT_EQ(panel->scaleChoice()->currentText(), "10:1") << "its own edit is no foreign one";
}

TEST_F(PagePanel, ARefusalIsToldAndChangesNothing) {
  PoPrintMonitorWindow window(&monitor, &view);
  PoPagePanel* panel = window.getPagePanel();
  panel->marginXField()->setValue(70);
  EXPECT_NE(panel->problem().indexOf("leave nothing of a 120 x 100 mm sheet"), -1)
      << panel->problem().toStdString();
  EXPECT_EQ(size(), SbVec2f(100, 80));
  panel->marginXField()->setValue(5);
  panel->scaleChoice()->setCurrentIndex(panel->scaleChoice()->findText("1:1"));
  EXPECT_NE(panel->problem().indexOf("unit is not known"), -1);
  EXPECT_EQ(size(), SbVec2f(110, 80));
  window.getPagePanel()->setModelUnit(1000);
  EXPECT_EQ(panel->unitChoice()->currentText(), "Model in m");
  panel->scaleChoice()->setCurrentIndex(panel->scaleChoice()->findText("1:2"));
  EXPECT_NE(panel->problem().indexOf("at that scale the drawing is 1000 x 1000 mm"), -1)
      << panel->problem().toStdString();
}

// What the user types into the monitor's own fields the panel shows once
// the window looks again (its timer, or the next change).
TEST_F(PagePanel, ShowsWhatTheMonitorsFieldsSet) {
  PoPrintMonitorWindow window(&monitor, &view);
  PoPagePanel* panel = window.getPagePanel();
  driver.type("Width :", "190");
  driver.type("Height :", "277");
  window.refreshPreview();
  EXPECT_EQ(panel->paperChoice()->currentText(), "A4 (210 x 297 mm)");
  EXPECT_FALSE(panel->paperWidthField()->isEnabled());
  driver.type("Pos X :", "15");
  window.refreshPreview();
  EXPECT_EQ(panel->paperChoice()->currentText(), "Custom");
  EXPECT_EQ(panel->paperWidthField()->value(), 220);
  EXPECT_EQ(panel->marginXField()->value(), 15);
  EXPECT_EQ(panel->scaleChoice()->currentIndex(), 0);
}

}  // namespace

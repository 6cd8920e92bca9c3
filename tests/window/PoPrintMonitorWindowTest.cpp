// The monitor's window with its preview: the dialog beside the page, edits redrawn off the GUI thread, hiding, closing, the headless picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "PreviewTestScene.h"
#include "PreviewWait.h"
#include "formats/PoPrintHPGLMonitor.h"
#include "formats/PoPrintPSMonitor.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtView.h"
#include "support/TempDir.h"
#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorCapabilities.h"
#include "window/PoPreviewWidget.h"
#include "window/PoPreviewWorker.h"
#include "window/PoPrintMonitorPreview.h"
#include "window/PoPrintMonitorWindow.h"

namespace {

// Pixels of a picture that are clearly red (the scene's red square).
int reddish(const QImage& picture) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      QRgb p = picture.pixel(x, y);
      if (qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80) ++count;
    }
  return count;
}

class MonitorWindow : public ::testing::Test {
protected:
  MonitorWindow() : driver(PreviewTestScene::setUp(monitor, scene.getRoot(), dir.file("out.ps"))) {}

  TempDir dir;
  PreviewTestScene scene;
  PoQtView view;  // before the monitor: it opens the monitor's dialog window
  PoPrintPSMonitor monitor;
  DialogDriver driver;
};

TEST_F(MonitorWindow, ShowsTheDialogWithThePageBesideItAndFollowsEdits) {
  PoPrintMonitorWindow window(&monitor, &view);
  ASSERT_TRUE(window.getDialogWindow());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle().toStdString(), monitor.getTitle());
  EXPECT_EQ(window.getDialogWindow()->window(), &window) << "one top-level window";
  ASSERT_TRUE(waitUntilDrawn(window.getPreview()));
  EXPECT_GT(window.getPreview()->geometry().left(), window.getDialogWindow()->geometry().right());
  EXPECT_GT(reddish(window.getPreview()->getPicture()), 100);

  QDir().mkpath(SCREENSHOT_DIR);
  window.grab().save(SCREENSHOT_DIR "/PSMonitorWithPreview.png");

  // Black and white: the preview turns grey as the file does.
  qint64 colored = window.getPreview()->getPicture().cacheKey();
  driver.toggle("Color :", "Black/White");
  ASSERT_TRUE(waitUntilDrawn(window.getPreview(), colored));
  EXPECT_EQ(reddish(window.getPreview()->getPicture()), 0);
  window.grab().save(SCREENSHOT_DIR "/PSMonitorBlackWhitePreview.png");

  // The pen table's window is another dialog: its edits reach the preview too.
  driver.toggle("Color :", "Colored");
  ASSERT_TRUE(waitUntilDrawn(window.getPreview(), window.getPreview()->getPicture().cacheKey()));
  EXPECT_GT(reddish(window.getPreview()->getPicture()), 100);
  qint64 coloredAgain = window.getPreview()->getPicture().cacheKey();
  driver.press("Pen Description :");
  DialogDriver(PoXtDialog::findDialog("Pen description")).type("Pen Number", "1");
  ASSERT_TRUE(waitUntilDrawn(window.getPreview(), coloredAgain));
  EXPECT_EQ(reddish(window.getPreview()->getPicture()), 0) << "one pen draws it all black";
}

TEST_F(MonitorWindow, HidesThePreviewAndClosesAsTheDialog) {
  PoPrintMonitorWindow window(&monitor, &view);
  window.setPreviewShown(false);
  EXPECT_FALSE(window.getPreview()->isVisible());
  QDir().mkpath(SCREENSHOT_DIR);
  QCoreApplication::processEvents();  // the layout places the rows and the button
  window.grab().save(SCREENSHOT_DIR "/PSMonitorPreviewHidden.png");
  auto* button = window.findChild<QToolButton*>();
  EXPECT_TRUE(button->isVisible());
  EXPECT_GT(button->geometry().left(), window.getDialogWindow()->geometry().right())
      << "the button that shows the preview again stays beside the rows";
  EXPECT_TRUE(window.getDialogWindow()->isVisible());
  button->click();
  EXPECT_TRUE(window.isPreviewShown());
  EXPECT_TRUE(window.getPreview()->isVisible());

  window.close();
  EXPECT_FALSE(monitor.isVisible());
  EXPECT_FALSE(window.isVisible());
  monitor.show();
  EXPECT_TRUE(window.isVisible()) << "the window shows with its monitor";
}

// Rows taller than the screen (large type, every column open) scroll, and
// the window stays within the screen.
TEST_F(MonitorWindow, TallRowsScrollWithinTheScreen) {
  QFont before = QApplication::font();
  QFont large = before;
  large.setPointSizeF(before.pointSizeF() * 1.5);
  QApplication::setFont(large);
  monitor.setPresentation(PoPrintMonitor::FOLDED);
  {
    PoPrintMonitorWindow window(&monitor, &view);
    // Unfolded once the window is up: the rows take their new room.
    monitor.setPresentation(PoPrintMonitor::UNFOLDED);
    QRect space = window.screen()->availableGeometry();
    ASSERT_GT(window.getDialogWindow()->sizeHint().height(), space.height());
    EXPECT_LE(window.height(), space.height());
    EXPECT_LE(window.width(), space.width());
    // The dialog window in the rows' box, in the scroll area's viewport.
    QWidget* viewport = window.getDialogWindow()->parentWidget()->parentWidget();
    auto* rows = qobject_cast<QScrollArea*>(viewport->parentWidget());
    ASSERT_TRUE(rows);
    QCoreApplication::processEvents();
    EXPECT_GT(rows->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(rows->viewport()->width(), window.getDialogWindow()->width()) << "no row cut off";
    QDir().mkpath(SCREENSHOT_DIR);
    window.grab().save(SCREENSHOT_DIR "/PSMonitorTallRowsScroll.png");
  }
  QApplication::setFont(before);
}

TEST_F(MonitorWindow, ABurstOfRequestsDrawsFewerPicturesEndingWithTheNewest) {
  PoPreviewWorker worker(&monitor);
  QSignalSpy pictures(&worker, &PoPreviewWorker::pictureReady);
  QSignalSpy busy(&worker, &PoPreviewWorker::busyChanged);
  for (int i = 1; i <= 20; ++i) {
    driver.type("Width :", std::to_string(40 + 3 * i));
    worker.request(1);
  }
  EXPECT_TRUE(worker.isBusy());
  QElapsedTimer clock;
  clock.start();
  while (worker.isBusy() && clock.elapsed() < 20000) QCoreApplication::processEvents();
  ASSERT_FALSE(worker.isBusy());
  EXPECT_LT(pictures.count(), 20);
  ASSERT_GE(pictures.count(), 1);
  // The newest: a drawing 100 mm wide at 10 mm, a sheet of 120 mm at 1 pixel a mm.
  EXPECT_EQ(pictures.last().at(0).value<QImage>().width(), 120);
  ASSERT_EQ(busy.count(), 2);
  EXPECT_TRUE(busy.first().at(0).toBool());
  EXPECT_FALSE(busy.last().at(0).toBool());
}

TEST(MonitorPreview, WritesThePictureHeadlessAndSaysWhyItCannot) {
  TempDir dir;
  PreviewTestScene scene;
  PoPrintHPGLMonitor monitor;
  std::string error;
  EXPECT_TRUE(PoPrintMonitorPreview::render(monitor, 50, &error).isNull());
  EXPECT_EQ(error, "the monitor has nothing to print");

  PreviewTestScene::setUp(monitor, scene.getRoot(), dir.file("out.hpgl"));
  std::string png = dir.file("preview.png");
  ASSERT_TRUE(PoPrintMonitorPreview::write(monitor, png.c_str(), 50, &error)) << error;
  QImage picture(QString::fromStdString(png));
  EXPECT_EQ(picture.size(), QSize(236, 197));  // 120 x 100 mm at 50 dpi
  EXPECT_FALSE(PoPrintMonitorPreview::write(monitor, dir.file("no/such/folder.png").c_str(), 50,
                                            &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

  // A sheet beyond what the format's numbers reach is refused, as the file is.
  monitor.getAction()->setDrawingDimensions(2e6f, 100);
  EXPECT_TRUE(PoPrintMonitorPreview::render(monitor, 1, &error).isNull());
  EXPECT_NE(error.find("beyond"), std::string::npos) << error;
}

TEST(WriterTraits, AreTheCapabilitiesAndPensOfTheFileWriter) {
  PoPrintHPGLMonitor hpgl;
  SoVectorizeAction::WriterTraits plotter = hpgl.getAction()->getWriterTraits();
  EXPECT_FALSE(plotter.capabilities & VectorCapabilities::OVERPAINT);
  EXPECT_EQ(plotter.penCount, 255);
  PoPrintPSMonitor ps;
  DialogDriver d(PoXtDialog::fromWindow(ps.getBaseWidget()));
  ps.setPresentation(PoPrintMonitor::FLAT);
  EXPECT_FALSE(ps.getAction()->getWriterTraits().grey);
  d.toggle("Color :", "Black/White");
  SoVectorizeAction::WriterTraits grey = ps.getAction()->getWriterTraits();
  EXPECT_TRUE(grey.grey);
  EXPECT_TRUE(grey.capabilities & VectorCapabilities::OVERPAINT);
  EXPECT_EQ(grey.penCount, 0);
}

}  // namespace

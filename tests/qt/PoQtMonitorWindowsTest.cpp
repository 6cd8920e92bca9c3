// The monitors in Qt windows: their rows as the model has them, pictures, folding, the editor
// windows, Escape and the locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>

#include "QtTestEnvironment.h"
#include "QtWindowDriver.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtView.h"
#include "support/TestMonitors.h"
#include "toolkit/PoXtTriggerButtonData.h"

namespace {

// Counts the value-changed callbacks of a dialog.
struct Reports {
  // data must point to an int that outlives the registration. The counters are locals that end
  // before the monitor does, which is why the tests remove the callback again before they return.
  static void countCB(void* data, PoXtDialog::PoXtDialogDataCB*) { ++*static_cast<int*>(data); }
};

// The pictures are kept in the build folder for a person to look at.
QString screenshotFile(const char* name) {
  // mkpath() creates missing parent folders and also succeeds when the folder exists, so it can be
  // called for each picture.
  QDir().mkpath(SCREENSHOT_DIR);
  return QStringLiteral(SCREENSHOT_DIR "/%1").arg(name);
}

// Saves the window's picture and checks that something was drawn on it:
// text (dark pixels) on the window's background.
void saveAndCheckPicture(PoQtDialogWindow* window, const char* name) {
  // Handles pending layout and paint events first, so that the picture shows the window in its
  // final state.
  QCoreApplication::processEvents();
  QImage picture = window->grab().toImage();
  // A failed ASSERT returns from this helper but not from the test that called it, so the caller
  // goes on with its next check.
  ASSERT_FALSE(picture.isNull());
  // The picture is measured in device pixels and the window in logical ones. At a ratio of 2, a
  // window 300 wide gives a picture 600 wide.
  EXPECT_EQ(picture.size(), window->size() * window->devicePixelRatio());
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 80) ++dark;
  // The limit is half a percent of the area: a picture of 400 by 300 has 120000 pixels and needs
  // more than 600 dark ones.
  EXPECT_GT(dark, picture.width() * picture.height() / 200) << name << " looks empty";
  QString file = screenshotFile(name);
  ASSERT_TRUE(picture.save(file, "PNG")) << file.toStdString();
  // Reads the file back, which shows that a complete picture reached the disk.
  EXPECT_TRUE(QImage(file).size() == picture.size());
}

class MonitorWindows : public ::testing::Test {
protected:
  // The view keeps the window for each dialog. Tests ask it for the window and do not make one
  // themselves, so they also check that the view opened it.
  PoQtDialogWindow* windowOf(PoXtDialog* dialog) const { return view.getWindow(dialog); }
  // The pen and colour editors are dialogs made by the monitor, to which the tests hold no
  // pointer, so they are found by title.
  PoQtDialogWindow* windowTitled(const char* title) const {
    return view.getWindow(PoXtDialog::findDialog(title));
  }

  // Made first, so it sees the monitors' dialogs being made.
  PoQtView view;
};

// The window of a new monitor shows the model's rows in the model's order.
template <class Monitor>
void checkNewMonitor(PoQtView& view, const char* picture) {
  // Lives only for this call, so its dialogs are gone before the next kind of monitor is checked
  // against the same view.
  Monitor monitor;
  monitor.show();
  PoQtDialogWindow* window = view.getWindow(monitor.dialog());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), monitor.getTitle());
  QtWindowDriver driver(window);
  std::vector<std::string> shown = driver.shownLayout();
  EXPECT_EQ(shown, driver.modelLayout());
  // Guards the size() - 2 below, which would wrap around to a huge index on a shorter list.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.front(), "Filename");
  EXPECT_EQ(shown[shown.size() - 2], "* Cancel *");
  EXPECT_EQ(shown.back(), "* Accept *");
  QLineEdit* fileName = driver.widget<QLineEdit>("Filename");
  ASSERT_TRUE(fileName);
  EXPECT_EQ(fileName->text().toStdString(), monitor.currentFileName());
  saveAndCheckPicture(window, picture);
}

TEST_F(MonitorWindows, NewPostScriptMonitorShowsItsRowsTopToBottom) {
  OpenPSMonitor monitor;
  monitor.show();
  PoQtDialogWindow* window = windowOf(monitor.dialog());
  ASSERT_TRUE(window);
  // The names in brackets are column headers, all folded here, so an item such as "Width :" is
  // absent. The last two buttons have no label and are listed by their own text.
  const std::vector<std::string> expected = {
      "Filename",   "Unit :",       "[Geometry]",         "Orientation :",
      "[Border]",   "[Background]", "[Printing Control]", "Pen Description :",
      "Priority :", "Color :",      "* Cancel *",         "* Accept *"};
  EXPECT_EQ(QtWindowDriver(window).shownLayout(), expected);
}

TEST_F(MonitorWindows, NewMonitorOfEachKindShowsTheModelsRowsInOrder) {
  {
    // Each trace has a block of its own, so that a failure names the right kind and not the ones
    // before it as well.
    SCOPED_TRACE("PostScript");
    checkNewMonitor<OpenPSMonitor>(view, "ps-monitor.png");
  }
  {
    SCOPED_TRACE("CGM");
    checkNewMonitor<OpenCGMMonitor>(view, "cgm-monitor.png");
  }
  {
    SCOPED_TRACE("HPGL");
    checkNewMonitor<OpenHPGLMonitor>(view, "hpgl-monitor.png");
  }
}

TEST_F(MonitorWindows, UnfoldedMonitorShowsEveryItemInOrder) {
  OpenPSMonitor monitor;
  monitor.show();
  // Changed after the window is already open, so the rows have to be rebuilt in a visible window.
  monitor.setPresentation(PoPrintMonitor::UNFOLDED);
  PoQtDialogWindow* window = windowOf(monitor.dialog());
  ASSERT_TRUE(window);
  QtWindowDriver driver(window);
  EXPECT_EQ(driver.shownLayout(), driver.modelLayout());
  // The row can be found without a click on Geometry, which shows that the column is open.
  EXPECT_EQ(driver.widget<QLineEdit>("Width :")->text(), "190.000000");
  saveAndCheckPicture(window, "ps-monitor-unfolded.png");
}

TEST_F(MonitorWindows, ColumnHeaderFoldsAndUnfoldsAndTheWindowFollowsItsSize) {
  OpenPSMonitor monitor;
  monitor.show();
  PoQtDialogWindow* window = windowOf(monitor.dialog());
  ASSERT_TRUE(window);
  QtWindowDriver driver(window);
  // The pointer is used again after folding and unfolding, so the header's widget has to survive
  // both. Only the rows below it come and go.
  QToolButton* header = driver.widget<QToolButton>("Geometry");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->text(), "Geometry");
  EXPECT_EQ(header->arrowType(), Qt::RightArrow);
  // Kept for the exact comparison at the end: after one full round the window must be back at this
  // height.
  int folded = window->height();

  driver.click("Geometry");
  EXPECT_EQ(header->arrowType(), Qt::DownArrow);
  EXPECT_EQ(driver.row("Width :")->getLabel()->text(), "Width :");
  EXPECT_EQ(driver.shownLayout(), driver.modelLayout());
  int unfolded = window->height();
  EXPECT_GT(unfolded, folded);

  // Folded again from the keyboard: Enter on the focused header.
  header->setFocus();
  // The key goes through the header's own handling, so folding is tested by keyboard as well as by
  // mouse.
  QTest::keyClick(header, Qt::Key_Return);
  EXPECT_EQ(header->arrowType(), Qt::RightArrow);
  EXPECT_EQ(driver.row("Width :"), nullptr);
  EXPECT_LT(window->height(), unfolded);
  EXPECT_EQ(window->height(), folded);
  EXPECT_EQ(driver.shownLayout(), driver.modelLayout());
}

TEST_F(MonitorWindows, EditsInTheWindowReachTheAction) {
  OpenPSMonitor monitor;
  monitor.show();
  QtWindowDriver driver(windowOf(monitor.dialog()));
  // The Width row exists only while its column is open, so Geometry is opened before the first
  // edit.
  driver.click("Geometry");
  driver.type("Width :", "100");
  EXPECT_FLOAT_EQ(monitor.action()->getDrawingDimensions()[0], 100);
  // Text the monitor refuses: it writes the width back, the field shows it.
  driver.type("Width :", "wide");
  // The refused text leaves the last good width of 100 in place. It now has six decimals because
  // it was written back from the number.
  EXPECT_EQ(driver.widget<QLineEdit>("Width :")->text(), "100.000000");
  driver.click("Orientation :");
  EXPECT_EQ(driver.widget<QPushButton>("Orientation :")->text(), "Landscape");
  EXPECT_EQ(monitor.action()->getOrientation(), SoVectorizeAction::LANDSCAPE);
  QComboBox* unit = driver.widget<QComboBox>("Unit :");
  ASSERT_TRUE(unit);
  unit->setFocus();
  QTest::keyClick(unit, Qt::Key_Up);  // Millimeters to Inchs
  EXPECT_EQ(unit->currentText(), "Inchs");
  EXPECT_EQ(monitor.unit(), 0);
  // The field is converted with the unit: 100 mm divided by 25.4 is 3.937008 inches.
  EXPECT_EQ(driver.widget<QLineEdit>("Width :")->text(), "3.937008");
}

// Taller than the screen, the rows scroll; a window that would reach past
// the screen's edge stays on it, wide enough for its title.
TEST_F(MonitorWindows, WindowsKeepWithinTheScreen) {
  // Large type, as a user may have it: the unfolded monitor is then taller
  // than the test's screen.
  QFont before = QApplication::font();
  QFont large = before;
  large.setPointSizeF(before.pointSizeF() * 1.5);
  QApplication::setFont(large);
  struct Restore {
    QFont font;
    // The font belongs to the whole application, so it must be put back for the tests that follow.
    // A destructor does that even when a failed ASSERT leaves the test early.
    ~Restore() { QApplication::setFont(font); }
  } restore{before};
  OpenCGMMonitor monitor;  // the most rows
  monitor.show();
  PoQtDialogWindow* window = windowOf(monitor.dialog());
  ASSERT_TRUE(window);
  QRect space = window->screen()->availableGeometry();
  // Taken while the monitor is folded. It is the height the window has to exceed when unfolded and
  // return to when folded again.
  int rowsHeight = window->sizeHint().height();
  monitor.setPresentation(PoPrintMonitor::UNFOLDED);
  auto* scroll = window->findChild<QScrollArea*>();
  ASSERT_TRUE(scroll);
  // A condition for the rest of the test: if the rows fitted on the screen, the scrolling checks
  // would prove nothing.
  ASSERT_GT(scroll->widget()->sizeHint().height(), space.height())
      << "the unfolded monitor is taller than the test's screen";
  EXPECT_GT(window->height(), rowsHeight) << "it grew";
  EXPECT_LE(window->height(), space.height());
  // frameGeometry() includes the title bar and borders, so the whole frame has to fit, not just
  // the contents.
  EXPECT_TRUE(space.contains(window->frameGeometry())) << "on the screen";
  // The scroll bar's range and visibility are settled by layout events, which have to run before
  // they are read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  // Every row can be reached: the last button scrolled into sight.
  QtWindowDriver driver(window);
  QPushButton* accept = driver.widget<QPushButton>("* Accept *");
  scroll->ensureWidgetVisible(accept);
  // The button's lower edge in the window's coordinates. Scrolled into sight, it must not lie
  // below the window's own height.
  QPoint bottom = accept->mapTo(window, QPoint(0, accept->height()));
  EXPECT_LE(bottom.y(), window->height());
  saveAndCheckPicture(window, "ps-monitor-unfolded-scrolls.png");

  monitor.setPresentation(PoPrintMonitor::FOLDED);
  EXPECT_EQ(window->height(), rowsHeight) << "folded again, no taller than its rows";

  // The pen table's window, opened beside the monitor, keeps on the screen
  // and is wide enough for its title.
  driver.click("Pen Description :");
  PoQtDialogWindow* pens = windowTitled("Pen description");
  ASSERT_TRUE(pens);
  EXPECT_TRUE(space.contains(pens->frameGeometry()));
  EXPECT_GT(pens->width(), pens->fontMetrics().horizontalAdvance(pens->windowTitle()));
  // Puts the top left corner 20 pixels from the screen's lower right corner, so nearly all of the
  // window hangs outside before it grows.
  pens->move(space.right() - 20, space.bottom() - 20);
  QtWindowDriver(pens).type("Pen Number", "3");  // more rows: it grows
  EXPECT_TRUE(space.contains(pens->frameGeometry())) << "moved back onto the screen";
}

TEST_F(MonitorWindows, PenDialogOpensFromItsButtonAndClosesWithItsCloseControl) {
  OpenPSMonitor monitor;
  monitor.show();
  PoQtDialogWindow* window = windowOf(monitor.dialog());
  QtWindowDriver driver(window);
  driver.click("Pen Description :");
  PoQtDialogWindow* pens = windowTitled("Pen description");
  ASSERT_TRUE(pens);
  EXPECT_TRUE(pens->isVisible());
  EXPECT_EQ(driver.widget<QPushButton>("Pen Description :")->text(), "Hide");
  // Beside the monitor's window, not over it.
  EXPECT_GE(pens->frameGeometry().left(), window->frameGeometry().right());

  QtWindowDriver penDriver(pens);
  penDriver.type("Pen Number", "3");
  EXPECT_EQ(monitor.action()->getPenNum(), 3);
  EXPECT_EQ(penDriver.shownLayout(),
            (std::vector<std::string>{"Pen Number", "Current Pen&Color :", "Width :",
                                      "Color Type :", "R :", "G :", "B :"}));
  // The width goes to the current pen alone, which is pen 1. After the move to pen 2 below, the
  // field must show that pen's own width and not 0.5.
  penDriver.type("Width :", "0.5");
  QSlider* current = penDriver.widget<QSlider>("Current Pen&Color :");
  ASSERT_TRUE(current);
  // The slider's range follows the number of pens just typed.
  EXPECT_EQ(current->maximum(), 3);
  current->setFocus();
  QTest::keyClick(current, Qt::Key_Right);
  EXPECT_EQ(penDriver.widget<QLineEdit>("Width :")->text(), "0.000000");  // pen 2
  saveAndCheckPicture(pens, "pen-description.png");

  int penReports = 0;
  PoXtDialog* penDialog = pens->getDialog();
  // Added after the edits above, so the counter covers the close alone and must stay at 0.
  penDialog->addValueChangedCallback(Reports::countCB, &penReports);
  EXPECT_TRUE(pens->close());
  EXPECT_FALSE(penDialog->isVisible());
  EXPECT_FALSE(pens->isVisible());
  EXPECT_EQ(penReports, 0);
  // A single click opens the window again, so closing it was taken as hiding it. If the button
  // still stood at "Hide", this click would hide the dialog.
  driver.click("Pen Description :");
  EXPECT_TRUE(pens->isVisible());
  // The same window comes back, so reopening does not pile up new ones.
  EXPECT_EQ(windowTitled("Pen description"), pens);
  penDialog->removeValueChangedCallback(Reports::countCB, &penReports);
}

TEST_F(MonitorWindows, ColorEditorOpensFromItsButtonAndClosesWithItsCloseControl) {
  OpenPSMonitor monitor;
  monitor.show();
  QtWindowDriver driver(windowOf(monitor.dialog()));
  // The editor's button is an item of the Border column, which is folded in a new monitor and has
  // to be opened first.
  driver.click("Border");
  driver.click("Color Editor :");
  PoQtDialogWindow* editor = windowTitled("Color Editor");
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isVisible());
  QtWindowDriver editorDriver(editor);
  // The groove shows what moving this slider would give. With green and blue at 0, its far end is
  // pure red.
  QString red = editorDriver.widget<QSlider>("R :")->styleSheet();
  EXPECT_TRUE(red.contains("stop:1.0000 rgb(255, 0, 0)"));

  // HSV: the hue slider's groove runs through the seven hues.
  QComboBox* type = editorDriver.widget<QComboBox>("Color Type :");
  ASSERT_TRUE(type);
  type->setFocus();
  QTest::keyClick(type, Qt::Key_Down);
  QSlider* hue = editorDriver.widget<QSlider>("H :");
  ASSERT_TRUE(hue);
  EXPECT_EQ(hue->styleSheet().count("stop:"), 7);
  // The border is black: value up gives white, saturation up red, and the
  // hue at its end (1) is red again.
  for (const char* slider : {"V :", "S :", "H :"}) {
    editorDriver.widget<QSlider>(slider)->setFocus();
    QTest::keyClick(editorDriver.widget<QSlider>(slider), Qt::Key_End);
  }
  float width;
  SbColor color;
  monitor.action()->getBorder(&width, &color);
  EXPECT_FLOAT_EQ(color[0], 1);
  EXPECT_FLOAT_EQ(color[1], 0);
  EXPECT_FLOAT_EQ(color[2], 0);
  // Saturation runs between two colours, so two stops are enough where the hue needs seven.
  EXPECT_EQ(editorDriver.widget<QSlider>("S :")->styleSheet().count("stop:"), 2);
  saveAndCheckPicture(editor, "color-editor.png");

  int editorReports = 0;
  PoXtDialog* editorDialog = editor->getDialog();
  editorDialog->addValueChangedCallback(Reports::countCB, &editorReports);
  EXPECT_TRUE(editor->close());
  EXPECT_FALSE(editorDialog->isVisible());
  EXPECT_EQ(editorReports, 0);
  // As with the pen window, one click after the close control brings the editor back, so the
  // monitor knows that it was hidden.
  driver.click("Color Editor :");
  EXPECT_TRUE(editor->isVisible());
  editorDialog->removeValueChangedCallback(Reports::countCB, &editorReports);
}

TEST_F(MonitorWindows, EscapePressesCancelAndHidesTheEditorsToo) {
  OpenPSMonitor monitor;
  monitor.show();
  PoQtDialogWindow* window = windowOf(monitor.dialog());
  QtWindowDriver driver(window);
  driver.click("Pen Description :");
  ASSERT_TRUE(windowTitled("Pen description"));
  int reports = 0;
  monitor.dialog()->addValueChangedCallback(Reports::countCB, &reports);
  QTest::keyClick(driver.widget<QLineEdit>("Filename"), Qt::Key_Escape);
  // One key press gives exactly one report on the monitor's dialog, the press of Cancel, before
  // the windows are hidden.
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(monitor.isVisible());
  EXPECT_FALSE(window->isVisible());
  // The editor's dialog still exists and can be found by title. Cancel hides it and does not
  // destroy it.
  EXPECT_FALSE(windowTitled("Pen description")->isVisible());
  monitor.dialog()->removeValueChangedCallback(Reports::countCB, &reports);
}

TEST_F(MonitorWindows, WindowsOfADestroyedMonitorGo) {
  // A QPointer turns null when its object is deleted, so the test can ask about these windows
  // after the monitor is gone.
  QPointer<PoQtDialogWindow> window, pens;
  {
    OpenHPGLMonitor monitor;
    monitor.show();
    window = windowOf(monitor.dialog());
    QtWindowDriver(window).click("Pen Description :");
    pens = windowTitled("Pen description");
    ASSERT_TRUE(window && pens);
    // One window is the monitor's and one the pen table's. The colour editor was not opened and
    // has none.
    EXPECT_EQ(view.getWindows().size(), 2u);
  }
  EXPECT_TRUE(view.getWindows().empty());
  // The view has already let go of the window, but the widget itself may still wait for its
  // deferred delete. Until then it has to be hidden.
  EXPECT_FALSE(window && window->isVisible());
  // No event loop runs here to carry out deferred deletes, so they are sent by hand. After this
  // both pointers must be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(pens.isNull());
}

TEST_F(MonitorWindows, AViewMadeLaterOpensWindowsForTheLiveDialogs) {
  OpenCGMMonitor monitor;
  monitor.show();
  PoQtView later;  // the hook is now the later view's
  // The monitor was shown before this view existed and is not shown again, so the view has to pick
  // up its rows and its visibility as they stand.
  PoQtDialogWindow* window = later.getWindow(monitor.dialog());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(QtWindowDriver(window).shownLayout(), QtWindowDriver(window).modelLayout());
}

TEST_F(MonitorWindows, NumbersStayInTheCLocaleUnderACommaLocale) {
  if (!QtTestEnvironment::underCommaLocale()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  // Qt took the user's locale; only the numbers are back in "C".
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)).rfind("de_DE", 0), 0u);
  // With a null argument setlocale() only asks for the current setting and changes nothing.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(QLocale().decimalPoint(), ".");

  OpenPSMonitor monitor;
  monitor.show();
  QtWindowDriver driver(windowOf(monitor.dialog()));
  driver.click("Geometry");
  EXPECT_EQ(driver.widget<QLineEdit>("Width :")->text(), "190.000000");
  // Under a decimal comma the C library would stop reading "2.5" at the point and give 2, so the
  // 2.5 in the action shows that the number was read in the C locale.
  driver.type("Width :", "2.5");
  EXPECT_FLOAT_EQ(monitor.action()->getDrawingDimensions()[0], 2.5f);
  EXPECT_EQ(driver.widget<QLineEdit>("Width :")->text(), "2.5");
  driver.click("Printing Control");
  // This row's field shows its value in a label and not in a line edit, and the point in 0.35
  // shows that it too was formatted in the C locale.
  EXPECT_EQ(driver.row("Nominal width :")->getField()->findChild<QLabel*>()->text(), "0.35");
}

}  // namespace

// print-monitor's window run in the test process: Accept writes and tells where, Cancel and close
// write nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "BatchError.h"
#include "BatchOptions.h"
#include "GuiRun.h"
#include "QtWindowDriver.h"
#include "qt/PoQtDialogWindow.h"
#include "window/PoPrintMonitorWindow.h"
#include "support/TempDir.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own directory.
// Comparing dir.listing() with an exact string therefore also proves that no second file was left
// beside the expected one.
class GuiRunTest : public ::testing::Test {
protected:
  // The base options for a run. A test that needs a presentation or command line steps changes the
  // returned copy before it makes a GuiRun, because the constructor already carries the steps out.
  BatchOptions optionsWritingTo(const std::string& file) const {
    BatchOptions options;
    options.format = "ps";
    options.output = file;
    options.gui = true;
    return options;
  }

  TempDir dir;
};

TEST_F(GuiRunTest, AcceptWritesTheFileAndTellsWhereItWent) {
  GuiRun gui(optionsWritingTo(dir.file("page.ps")));
  PoQtDialogWindow* window = gui.getMonitorWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(gui.getOutcome().finished);
  // The click is handled before this call returns, so the outcome can be read on the next line
  // without running an event loop.
  QtWindowDriver(window).click("* Accept *");

  const GuiRun::Outcome& outcome = gui.getOutcome();
  EXPECT_TRUE(outcome.finished);
  EXPECT_TRUE(outcome.accepted);
  EXPECT_EQ(outcome.status, 0);
  // The message names the path in its normal form, so the expected path gets the same treatment:
  // "a/./page.ps" would become "a/page.ps".
  std::string written = std::filesystem::path(dir.file("page.ps")).lexically_normal().string();
  // rfind with position 0 can match only at the start, which makes this a prefix test. The text
  // after "(PostScript, " is left open.
  EXPECT_EQ(outcome.message.rfind("wrote " + written + " (PostScript, ", 0), 0u) << outcome.message;
  EXPECT_EQ(dir.listing(), "page.ps");
  EXPECT_FALSE(window->isVisible());
}

// The window stays open with the reason shown; the user fixes the name.
TEST_F(GuiRunTest, AcceptThatCannotWriteTellsWhyAndKeepsTheWindow) {
  GuiRun gui(optionsWritingTo(dir.file("no-such-folder/page.ps")));
  QtWindowDriver driver(gui.getMonitorWindow());
  driver.click("* Accept *");
  // The reference is read again after the second Accept below, so it has to follow the run and not
  // be a snapshot of the first attempt.
  const GuiRun::Outcome& outcome = gui.getOutcome();
  // accepted and finished are separate: a failed write leaves the run accepted but unfinished,
  // with status 1, until a later attempt succeeds.
  EXPECT_TRUE(outcome.accepted);
  EXPECT_FALSE(outcome.finished);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.message.find("no-such-folder/page.ps"), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("cannot open for writing"), std::string::npos) << outcome.message;
  EXPECT_TRUE(gui.getMonitorWindow()->isVisible());
  EXPECT_TRUE(gui.getWindow()->getShownFailure().contains("cannot open for writing"));
  EXPECT_EQ(dir.listing(), "");

  // The second attempt goes through the same window and run, and its success must turn the status
  // from 1 back to 0.
  driver.type("Filename", dir.file("page.ps"));
  driver.click("* Accept *");
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(gui.getWindow()->getOutcome().result, PoPrintMonitorWindow::ACCEPTED);
  EXPECT_EQ(dir.listing(), "page.ps");
}

TEST_F(GuiRunTest, FileNameTypedIntoTheWindowIsTheOneWritten) {
  GuiRun gui(optionsWritingTo(dir.file("page.ps")));
  QtWindowDriver driver(gui.getMonitorWindow());
  // The options still name page.ps. The listing below shows that the field wins and that page.ps
  // is not written as well.
  driver.type("Filename", dir.file("typed.ps"));
  driver.click("* Accept *");
  EXPECT_EQ(gui.getOutcome().status, 0);
  EXPECT_EQ(dir.listing(), "typed.ps");
}

TEST_F(GuiRunTest, CancelEscapeAndTheCloseControlEndTheRunWritingNothing) {
  enum Way { CANCEL_BUTTON, ESCAPE, CLOSE_CONTROL };
  for (Way way : {CANCEL_BUTTON, ESCAPE, CLOSE_CONTROL}) {
    SCOPED_TRACE(way);
    // Each way ends its run, so each needs a new GuiRun. The directory is shared by the three
    // passes, so a file left by one would also fail the next.
    GuiRun gui(optionsWritingTo(dir.file("page.ps")));
    PoQtDialogWindow* window = gui.getMonitorWindow();
    ASSERT_TRUE(window);
    if (way == CANCEL_BUTTON) QtWindowDriver(window).click("* Cancel *");
    if (way == ESCAPE) QTest::keyClick(window, Qt::Key_Escape);
    if (way == CLOSE_CONTROL) window->close();
    EXPECT_TRUE(gui.getOutcome().finished);
    EXPECT_FALSE(gui.getOutcome().accepted);
    EXPECT_EQ(gui.getOutcome().status, 0);
    EXPECT_EQ(dir.listing(), "");
  }
}

TEST_F(GuiRunTest, EventLoopRunsUntilTheUserAccepts) {
  GuiRun gui(optionsWritingTo(dir.file("page.ps")));
  PoQtDialogWindow* window = gui.getMonitorWindow();
  // A zero timer fires only once an event loop runs, so the click happens inside exec(). If Accept
  // did not end the loop, exec() would not return and the test would hang.
  QTimer::singleShot(0, window, [window] { QtWindowDriver(window).click("* Accept *"); });
  gui.exec();
  EXPECT_TRUE(gui.getOutcome().accepted);
  EXPECT_EQ(dir.listing(), "page.ps");
}

TEST_F(GuiRunTest, CommandLineEditsAreMadeBeforeTheWindowShows) {
  BatchOptions options = optionsWritingTo(dir.file("page.ps"));
  // Unfolded, the Width row is there from the start, so the step needs no press on Geometry first
  // and the row is still shown afterwards.
  options.presentation = PoPrintMonitor::UNFOLDED;
  options.edits.push_back({BatchEdit::SET, "Width", "100"});
  GuiRun gui(options);
  QLineEdit* width = QtWindowDriver(gui.getMonitorWindow()).widget<QLineEdit>("Width :");
  ASSERT_TRUE(width);
  EXPECT_EQ(width->text(), "100");  // as typed, and taken by the monitor

  // The steps run inside the constructor, so a label that matches no row is reported by an
  // exception from it and no GuiRun comes into being.
  options.edits.push_back({BatchEdit::SET, "No such label", "1"});
  EXPECT_THROW(GuiRun failing(options), BatchError);
}

// A column the command line's steps opened is folded again before the user
// takes over; one the steps pressed open is the user's and stays open.
TEST_F(GuiRunTest, TheWindowOpensWithOnlyTheColumnsTheStepsPressedOpen) {
  BatchOptions options = optionsWritingTo(dir.file("page.ps"));
  options.edits.push_back({BatchEdit::SET, "Width", "100"});
  {
    GuiRun gui(options);
    QtWindowDriver driver(gui.getMonitorWindow());
    std::vector<std::string> layout = driver.modelLayout();
    // The brackets mark a folded column header in the layout, and the items of a folded column
    // have no entry of their own.
    EXPECT_NE(std::find(layout.begin(), layout.end(), "[Geometry]"), layout.end());
    EXPECT_EQ(std::find(layout.begin(), layout.end(), "Width :"), layout.end()) << "folded again";
    driver.click("Geometry");
    QLineEdit* width = driver.widget<QLineEdit>("Width :");
    ASSERT_TRUE(width);
    EXPECT_EQ(width->text(), "100.000000") << "the width reached the action";
  }
  // Steps run in order, so the press has to go in front of the SET. The row then stays open and
  // keeps the typed "100", unlike the "100.000000" shown by a row opened again.
  options.edits.insert(options.edits.begin(), {BatchEdit::PRESS, "Geometry", ""});
  GuiRun gui(options);
  QLineEdit* width = QtWindowDriver(gui.getMonitorWindow()).widget<QLineEdit>("Width :");
  ASSERT_TRUE(width);
  EXPECT_EQ(width->text(), "100");
}

TEST_F(GuiRunTest, AcceptOnTheCommandLineWritesAndALaterStepShowsTheWindowAgain) {
  BatchOptions options = optionsWritingTo(dir.file("page.ps"));
  options.edits.push_back({BatchEdit::PRESS, "* Accept *", ""});
  {
    GuiRun gui(options);
    EXPECT_TRUE(gui.getOutcome().finished);
    EXPECT_TRUE(gui.getOutcome().accepted);
    EXPECT_EQ(gui.getOutcome().status, 0);
    EXPECT_EQ(dir.listing(), "page.ps");
    gui.exec();  // returns at once: the window is gone
  }
  // A step after Accept takes the run up again: finished goes back to false while accepted stays
  // true from the earlier press.
  options.edits.push_back({BatchEdit::SET, "Width", "100"});
  GuiRun gui(options);
  EXPECT_FALSE(gui.getOutcome().finished);
  EXPECT_TRUE(gui.getOutcome().accepted);
  EXPECT_TRUE(gui.getMonitorWindow()->isVisible());
}

TEST_F(GuiRunTest, ScreenshotSavesAPictureOfTheMonitorsWindow) {
  GuiRun gui(optionsWritingTo(dir.file("page.ps")));
  gui.saveScreenshot(dir.file("shot.png"));
  // An image that cannot be loaded has size 0 by 0, so the size check below also proves that a
  // readable picture was saved.
  QImage picture(QString::fromStdString(dir.file("shot.png")));
  // The whole window: the monitor's rows and the preview beside them.
  EXPECT_EQ(picture.size(), gui.getMonitorWindow()->window()->size());
  EXPECT_EQ(dir.listing(), "shot.png");  // and no drawing
  EXPECT_THROW(gui.saveScreenshot(dir.file("no-such-folder/shot.png")), BatchError);
}

}  // namespace

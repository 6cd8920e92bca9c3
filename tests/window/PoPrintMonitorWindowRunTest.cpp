// A run of the monitor's window as an application makes it: modal and modeless, its outcome, a
// failed Accept that keeps the window, a parent window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>

#include "PreviewTestScene.h"
#include "formats/PoPrintHPGLMonitor.h"
#include "formats/PoPrintPSMonitor.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtView.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "vectorize/SoVectorizeAction.h"
#include "window/PoPrintMonitorWindow.h"

namespace {

using Result = PoPrintMonitorWindow::Result;

// Does what the user does in the next modal window (a question, a file
// chooser) once it shows; counts the windows answered.
int answered = 0;
// Has to be called before the click that opens the modal window: that click returns only once the
// modal is closed, so the zero timer fires inside the modal's own event loop. If no window of type
// Modal is active, the assertion leaves the lambda early, and neither the count nor the answer
// happens.
template <class Modal>
void answerNext(std::function<void(Modal*)> answer) {
  // The answer is captured by value because answerNext has long returned when the timer fires.
  QTimer::singleShot(0, [answer] {
    auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
    ASSERT_TRUE(modal) << "no " << Modal::staticMetaObject.className() << " shows";
    ++answered;
    answer(modal);
  });
}

// Hidden buttons with the same text are passed over; the result is null when no visible one
// matches.
QPushButton* button(QWidget* window, const QString& text) {
  for (QPushButton* found : window->findChildren<QPushButton*>())
    if (found->text() == text && found->isVisible()) return found;
  return nullptr;
}

class WindowRun : public ::testing::Test {
protected:
  // Hiding the monitor after the set-up is what lets a window made over it start hidden, so that
  // exec or open is the step that shows it.
  WindowRun() : driver(PreviewTestScene::setUp(monitor, scene.getRoot(), dir.file("out.ps"))) {
    monitor.hide();
  }

  // Runs exec, doing what the user does once its event loop runs.
  PoPrintMonitorWindow::Outcome execDoing(PoPrintMonitorWindow& window,
                                          std::function<void()> user) {
    // Queued before exec because exec blocks until the run ends. The user function therefore has
    // to end the run itself, and may capture the caller's locals by reference. With the window as
    // context, the call is dropped if the window goes first.
    QTimer::singleShot(0, &window, user);
    return window.exec();
  }

  // The order of these members matters: the driver is initialised from the monitor, the scene and
  // the folder, so it comes last. Destruction runs the other way, which takes the monitor down
  // while the view still exists.
  TempDir dir;
  PreviewTestScene scene;
  PoQtView view;
  PoPrintPSMonitor monitor;
  DialogDriver driver;
};

TEST_F(WindowRun, ExecReturnsHowTheUserEndedIt) {
  struct Case {
    const char* way;
    std::function<void(PoPrintMonitorWindow&, DialogDriver&)> user;
    Result result;
    bool written;
  };
  const Case cases[] = {
      {"Accept", [](auto&, DialogDriver& d) { d.press("* Accept *"); },
       PoPrintMonitorWindow::ACCEPTED, true},
      {"Cancel", [](auto&, DialogDriver& d) { d.press("* Cancel *"); },
       PoPrintMonitorWindow::CANCELLED, false},
      {"Escape",
       [](PoPrintMonitorWindow& w, DialogDriver&) {
         QTest::keyClick(w.getDialogWindow(), Qt::Key_Escape);
       },
       PoPrintMonitorWindow::CANCELLED, false},
      {"close control", [](PoPrintMonitorWindow& w, DialogDriver&) { w.close(); },
       PoPrintMonitorWindow::CANCELLED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // The Accept case leaves out.ps behind; without this the Cancel case after it would find the
    // file and look as if it had written one. Removing a file that is not there is no error.
    std::filesystem::remove(dir.file("out.ps"));
    PoPrintMonitorWindow window(&monitor, &view);
    EXPECT_FALSE(window.isVisible());
    PoPrintMonitorWindow::Outcome outcome = execDoing(window, [&] {
      EXPECT_TRUE(window.isVisible());
      EXPECT_TRUE(window.isModal()) << "exec is modal";
      c.user(window, driver);
    });
    EXPECT_EQ(outcome.result, c.result);
    // The outcome is told twice, as the return value of exec and by the window afterwards, and
    // both have to agree.
    EXPECT_EQ(window.getOutcome().result, c.result);
    EXPECT_EQ(outcome.fileName, c.written ? dir.file("out.ps") : "");
    EXPECT_EQ(outcome.reason, "");
    EXPECT_EQ(std::filesystem::exists(dir.file("out.ps")), c.written);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(monitor.isVisible());
  }
}

TEST_F(WindowRun, AFailedAcceptKeepsTheWindowAndEveryEditAndShowsWhy) {
  PoPrintMonitorWindow window(&monitor, &view);
  QSignalSpy failures(&window, &PoPrintMonitorWindow::acceptFailed);
  std::string missing = dir.file("no-such-folder/out.ps");
  PoPrintMonitorWindow::Outcome outcome = execDoing(window, [&] {
    driver.type("Width :", "90");
    // Opened before the failing Accept, so that the check below can tell whether the editor comes
    // back with the window.
    driver.press("Pen Description :");
    driver.type("Filename", missing);
    driver.press("* Accept *");

    EXPECT_TRUE(window.isVisible()) << "the window stays open";
    EXPECT_TRUE(monitor.isVisible());
    // The run is still going although an Accept was tried; the reason of the failed try can be
    // read from the same outcome meanwhile.
    EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::RUNNING);
    EXPECT_EQ(failures.count(), 1);
    QString shown = window.getShownFailure();
    EXPECT_TRUE(shown.startsWith("Nothing was written: ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(missing))) << shown.toStdString();
    // Position 0 means the reason starts with these words; what follows them is left open.
    EXPECT_EQ(window.getOutcome().reason.find("cannot open"), 0u) << window.getOutcome().reason;
    EXPECT_EQ(driver.text("Filename"), missing);
    EXPECT_EQ(driver.text("Width :"), "90.000000") << "the edit is still there";
    PoXtDialog* pens = PoXtDialog::findDialog("Pen description");
    ASSERT_TRUE(pens);
    EXPECT_TRUE(pens->isVisible()) << "an editor open before comes back";

    // The user fixes the name and accepts again.
    driver.type("Filename", dir.file("fixed.ps"));
    driver.press("* Accept *");
  });
  EXPECT_EQ(outcome.result, PoPrintMonitorWindow::ACCEPTED);
  EXPECT_EQ(outcome.fileName, dir.file("fixed.ps"));
  // The successful second try has to wipe both the reason and the message of the first.
  EXPECT_EQ(outcome.reason, "");
  EXPECT_TRUE(window.getShownFailure().isEmpty());
  // A full listing, so it also shows that the failed try left no partial file.
  EXPECT_EQ(dir.listing(), "fixed.ps");
  VectorPage page = monitor.getAction()->getPage();
  EXPECT_NEAR(page.geometry.areaWidth, 90, 1e-3) << "the file has the edit";
}

TEST_F(WindowRun, WithoutKeepingOpenAFailedAcceptEndsTheRunWithTheReason) {
  PoPrintMonitorWindow window(&monitor, &view);
  window.setKeepsOpenOnFailure(false);
  // Gives the second case a path that exists but cannot be opened for writing as a file.
  std::filesystem::create_directory(dir.file("folder"));
  struct Case {
    const char* why;
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
      {"no such folder", dir.file("no-such-folder/out.ps"), "cannot open"},
      {"a folder", dir.file("folder"), "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Both cases run on the same window, so a run that ended as FAILED must not keep the next from
    // starting.
    PoPrintMonitorWindow::Outcome outcome = execDoing(window, [&] {
      driver.type("Filename", c.file);
      driver.press("* Accept *");
    });
    EXPECT_EQ(outcome.result, PoPrintMonitorWindow::FAILED);
    // A failed run names the file it tried, whereas a cancelled one gives an empty name.
    EXPECT_EQ(outcome.fileName, c.file);
    EXPECT_EQ(outcome.reason.find(c.reason), 0u) << outcome.reason;
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(dir.listing(), "folder");
}

TEST_F(WindowRun, AMonitorWithNothingToPrintFailsAndSaysSo) {
  PoPrintPSMonitor empty;
  empty.setFileName(dir.file("empty.ps").c_str());
  PoPrintMonitorWindow window(&empty, &view);
  window.setKeepsOpenOnFailure(false);
  PoPrintMonitorWindow::Outcome outcome = execDoing(window, [&] {
    // The fixture's driver works on the fixture's monitor, so this monitor's dialog needs a driver
    // of its own.
    DialogDriver(PoXtDialog::fromWindow(empty.getBaseWidget())).press("* Accept *");
  });
  EXPECT_EQ(outcome.result, PoPrintMonitorWindow::FAILED);
  EXPECT_NE(outcome.reason.find("nothing to print"), std::string::npos) << outcome.reason;
}

TEST_F(WindowRun, OpenReturnsAtOnceAndFinishedTellsTheEnd) {
  PoPrintMonitorWindow window(&monitor, &view);
  QSignalSpy finished(&window, &PoPrintMonitorWindow::finished);
  window.open();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::RUNNING);
  // Pressed straight from the test, since open does not block. No events are run before the count
  // is checked, so finished has to be emitted during the press itself.
  driver.press("* Accept *");
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.first().at(0).value<Result>(), PoPrintMonitorWindow::ACCEPTED);

  // A second run starts afresh and ends by the close control, which is told
  // once the events run.
  window.open();
  EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::RUNNING);
  window.getDialogWindow()->close();
  QCoreApplication::processEvents();
  // The spy keeps counting across runs: 2 is one signal for each run. Asserted, because last()
  // must not be called on an empty list.
  ASSERT_EQ(finished.count(), 2);
  EXPECT_EQ(finished.last().at(0).value<Result>(), PoPrintMonitorWindow::CANCELLED);
}

// An application may delete the window while exec runs (from a slot of its
// own): exec returns the outcome all the same.
TEST_F(WindowRun, ExecReturnsWhenTheWindowIsDeletedMeanwhile) {
  // On the heap because the timer deletes it while exec is still on the stack. After exec the
  // pointer dangles, so the checks use only the returned outcome, and being deleted counts as
  // cancelled.
  auto* window = new PoPrintMonitorWindow(&monitor, &view);
  QTimer::singleShot(0, [&] { delete window; });
  PoPrintMonitorWindow::Outcome outcome = window->exec();
  EXPECT_EQ(outcome.result, PoPrintMonitorWindow::CANCELLED);
  EXPECT_EQ(dir.listing(), "");
}

TEST_F(WindowRun, WithAParentTheMonitorAndItsEditorsStayOnTopOfIt) {
  // Declared before the window so that it is destroyed after it; the other way round the parent
  // would try to delete a child that lives on the stack.
  QWidget application;
  application.resize(400, 300);
  application.show();
  PoPrintMonitorWindow window(&monitor, &view, &application);
  window.setPreviewShown(false);  // room beside it on the test's small screen
  window.open();
  EXPECT_TRUE(window.isWindow()) << "a window of its own, not a child widget";
  EXPECT_EQ(window.parentWidget(), &application);
  driver.press("Pen Description :");
  driver.press("Color Editor :");  // the border's, the first
  for (const char* title : {"Pen description", "Color Editor"}) {
    SCOPED_TRACE(title);
    // The view maps a dialog to the Qt window that shows it, which is where parent and position
    // can be checked.
    PoQtDialogWindow* editor = view.getWindow(PoXtDialog::findDialog(title));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isWindow());
    EXPECT_EQ(editor->parentWidget(), &window);
    // Beside the monitor's window, not over it nor in a corner.
    EXPECT_GE(editor->geometry().left(), window.geometry().right()) << title;
  }
  driver.press("* Cancel *");
  EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowRun, TheChooserOffersTheFormatsExtensionsAndTypesTheNameChosen) {
  PoPrintMonitorWindow window(&monitor, &view);
  window.open();
  EXPECT_EQ(window.fileNameFilters(),
            QStringList({"PostScript (*.ps *.eps)", "All files (*)"}));
  {
    PoPrintHPGLMonitor plotter;
    PoPrintMonitorWindow other(&plotter, &view);
    EXPECT_EQ(other.fileNameFilters().first(), "HPGL (*.hpgl *.hpg *.plt)");
  }
  auto* choose = window.findChild<QToolButton*>("chooseFileName");
  ASSERT_TRUE(choose);
  EXPECT_EQ(choose->text(), QString::fromUtf8("\u2026"));
  // The field is found by its content, the file name from the set-up, so this has to run before
  // another name is chosen.
  QLineEdit* field = nullptr;
  for (QLineEdit* edit : window.getDialogWindow()->findChildren<QLineEdit*>())
    if (edit->text().toStdString() == dir.file("out.ps")) field = edit;
  ASSERT_TRUE(field);
  EXPECT_EQ(choose->geometry().top(), field->geometry().top()) << "beside the field";
  // Both positions are mapped to the window, so the comparison holds whichever widgets the two sit
  // in.
  EXPECT_GT(choose->mapTo(&window, QPoint()).x(), field->mapTo(&window, QPoint()).x());

  std::string chosen = dir.file("chosen.ps");
  // The counter is shared by the tests of this file, so it is reset before it is compared with
  // fixed numbers.
  answered = 0;
  answerNext<QFileDialog>([&](QFileDialog* chooser) {
    EXPECT_EQ(chooser->nameFilters().first(), "PostScript (*.ps *.eps)");
    EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
    // The chooser has to open in the folder of the current file name.
    EXPECT_EQ(chooser->directory().absolutePath().toStdString(), dir.path());
    chooser->selectFile(QString::fromStdString(chosen));
    // QFileDialog declares accept() protected, while QDialog's is public; the cast reaches it, and
    // being virtual it still runs the file dialog's own version.
    static_cast<QDialog*>(chooser)->accept();
  });
  choose->click();
  // Shows that the answer really ran; otherwise the expectations inside it could have been skipped
  // unnoticed.
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(driver.text("Filename"), chosen);
  EXPECT_EQ(field->text().toStdString(), chosen);

  // Cancelled, the chooser changes nothing.
  answerNext<QFileDialog>([](QFileDialog* chooser) { chooser->reject(); });
  choose->click();
  EXPECT_EQ(driver.text("Filename"), chosen);
  button(&window, "* Accept *")->click();
  EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::ACCEPTED);
  // With out.ps absent from the listing, the name from the set-up was replaced before anything was
  // written.
  EXPECT_EQ(dir.listing(), "chosen.ps");
}

TEST_F(WindowRun, AcceptOverAFileAsksFirstUntilTheUserSaysNotTo) {
  {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // window looks for the file.
    std::ofstream(dir.file("out.ps")) << "earlier";
  }
  PoPrintMonitorWindow window(&monitor, &view);
  window.open();
  // The same button serves the later runs too, since it belongs to the window and the window is
  // opened again rather than made anew.
  QPushButton* accept = button(&window, "* Accept *");
  ASSERT_TRUE(accept);

  answered = 0;
  answerNext<QMessageBox>([](QMessageBox* question) {
    EXPECT_TRUE(question->text().contains("out.ps")) << question->text().toStdString();
    question->button(QMessageBox::No)->click();
  });
  accept->click();
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(readWholeFile(dir.file("out.ps")), "earlier") << "no is no";
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::RUNNING);

  answerNext<QMessageBox>([](QMessageBox* question) {
    // Ticked before Yes is clicked, as the click ends the question.
    question->checkBox()->setChecked(true);
    question->button(QMessageBox::Yes)->click();
  });
  accept->click();
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::ACCEPTED);
  // With a start position of 0, rfind can match only at the beginning, so this checks how the new
  // content starts.
  EXPECT_EQ(readWholeFile(dir.file("out.ps")).rfind("%!PS", 0), 0u);
  EXPECT_FALSE(window.getAsksBeforeOverwrite()) << "the user said not to ask again";
  {
    PoPrintPSMonitor later;
    PoPrintMonitorWindow next(&later, &view);
    next.open();
    // The choice has to outlast the window it was made in: another monitor and another window see
    // it.
    EXPECT_FALSE(next.getAsksBeforeOverwrite()) << "nor does the next window";
  }

  window.open();
  // The file exists from the run before, so only the remembered choice keeps the question away. No
  // answer is queued here.
  accept->click();
  EXPECT_EQ(answered, 2) << "not asked again";
  EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::ACCEPTED);

  // The application may turn the question off from the start; a new file
  // is never asked about.
  window.setAsksBeforeOverwrite(true);
  window.open();
  // The question is on again, but new.ps does not exist yet, so the count has to stay at 2.
  driver.type("Filename", dir.file("new.ps"));
  accept->click();
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::ACCEPTED);
}

// What a run that wrote a file was set to is where the next window of the
// format starts, in another session too; the file name stays the
// application's, and an application can turn the memory off.
TEST_F(WindowRun, TheNextWindowOfTheFormatStartsFromTheSettingsOfTheLastFileWritten) {
  {
    PoPrintMonitorWindow window(&monitor, &view);
    execDoing(window, [&] {
      // One setting for each kind of control, a toggle, a choice and a slider; the window opened
      // next is checked for all three.
      driver.toggle("Orientation :", "Landscape");
      driver.choose("Line Joins :", "Rounded");
      driver.slide("Nominal width :", 0.5f);
      driver.press("* Accept *");
    });
    EXPECT_EQ(window.getOutcome().result, PoPrintMonitorWindow::ACCEPTED);
  }
  // A separate monitor that never saw the edits, so whatever it shows of them must have come
  // through the stored settings.
  PoPrintPSMonitor next;
  next.setFileName(dir.file("next.ps").c_str());
  {
    PoPrintMonitorWindow window(&next, &view);
    window.open();
    DialogDriver nextDriver(PoXtDialog::fromWindow(next.getBaseWidget()));
    EXPECT_EQ(next.getAction()->getOrientation(), SoVectorizeAction::LANDSCAPE);
    EXPECT_EQ(next.getAction()->getLineJoinsStyle(), monitor.getAction()->getLineJoinsStyle());
    EXPECT_NEAR(next.getAction()->getNominalWidth(), 0.5, 1e-6);
    EXPECT_NEAR(next.getAction()->getPage().geometry.areaWidth, 100, 1e-3)
        << "an item of a folded column too";
    EXPECT_EQ(next.getPresentation(), PoPrintMonitor::FOLDED) << "the presentation as it was";
    // The name is set before the window opens and has to survive the settings being taken over.
    EXPECT_EQ(nextDriver.text("Filename"), dir.file("next.ps"));
    nextDriver.press("* Cancel *");
  }
  // Another format starts from its own; an application may not remember.
  PoPrintHPGLMonitor plotter;
  {
    PoPrintMonitorWindow window(&plotter, &view);
    window.open();
    // Landscape was stored by the PostScript run; Portrait here shows that the plotter format does
    // not pick it up.
    EXPECT_EQ(plotter.getAction()->getOrientation(), SoVectorizeAction::PORTRAIT);
  }
  PoPrintPSMonitor forgetful;
  PoPrintMonitorWindow window(&forgetful, &view);
  // Comes before open, and that has to be early enough to keep the stored Landscape out.
  window.setRemembersSettings(false);
  window.open();
  EXPECT_EQ(forgetful.getAction()->getOrientation(), SoVectorizeAction::PORTRAIT);
}

}  // namespace

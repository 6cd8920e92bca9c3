// The Qt window of one dialog: every element kind shown, widget edits through the user-edit path,
// the model followed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <vector>

#include "QtWindowDriver.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtSliderRow.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "toolkit/PoXtTriggerButtonData.h"

namespace {

// Indexes of the test dialog's elements.
enum { NAME, COUNT, LEVEL, KIND, MODE, EDITOR, CANCEL, NUM_ELEMENTS };

// Holds one dialog with an element of each kind, the Qt window that shows it, and a record of the
// reported edits. Tests act on the widgets and look at the model, or the other way round, and use
// the record to tell user edits from changes made by the program.
class DialogWindow : public ::testing::Test {
protected:
  // The element data are locals that end with this constructor, so tests reach the elements
  // through element() and not through these objects. Their order in the array must match the enum
  // above, since the enum values serve as indexes.
  DialogWindow() {
    const char* kinds[] = {"One", "Two", "Three"};
    PoXtEditTextData name("Name :", "abc", 12);
    // The numbers are the minimum, the maximum, the value and the trigger mode: 0 to 10, standing
    // at 3, in mode 1, which reports a drag on its release.
    PoXtIntSliderData count("Count :", 0, 10, 3, 1);
    PoXtRealSliderData level("Level :", 0, 1, 0.25f, 1);
    // Two colours give the groove a stop at each end, black at 0 and red at 1. Count gets none, so
    // that the plain groove can be tested beside it.
    level.setAppearance(PoXtColor{0, 0, 0}, PoXtColor{1, 0, 0});
    PoXtChoiceButtonData kind("Kind :", 3, kinds, 0);
    PoXtToggleButtonData mode("Mode :", 0, "Off", "On");
    PoXtTriggerButtonData editor("Editor :", "Show");
    PoXtTriggerButtonData cancel(nullptr, "* Cancel *");
    cancel.setID(-10);
    PoXtElementData* elements[] = {&name, &count, &level, &kind, &mode, &editor, &cancel};
    dialog = std::make_unique<PoXtDialog>(nullptr, "Test dialog", 0, NUM_ELEMENTS, elements);
    // A plain copy of the pointer, because one test releases the unique_ptr before a report
    // arrives, and recordCB still has to know which dialog to expect.
    reportingDialog = dialog.get();
    dialog->windowResizeByXtElement(1);
    dialog->addValueChangedCallback(recordCB, this);
    // The window is made while the dialog is still hidden, so the show() below also exercises the
    // window following its dialog.
    window = std::make_unique<PoQtDialogWindow>(dialog.get());
    dialog->show();
    // Qt gives keyboard focus only within the active window. Without this,
    // QApplication::focusWidget() could be null in the tests that press Tab.
    QApplication::setActiveWindow(window.get());
  }

  // Static because the toolkit takes a plain function with a data pointer. The fixture travels in
  // data, and the index of each report is appended in order of arrival.
  static void recordCB(void* data, PoXtDialog::PoXtDialogDataCB* record) {
    auto* self = static_cast<DialogWindow*>(data);
    EXPECT_EQ(record->dialog, self->reportingDialog);
    self->reported.push_back(record->index);
  }

  // The cast is unchecked, so T must be the type really held at that index. After an insertion or
  // removal the enum values below that point no longer name the same elements.
  template <class T>
  T* element(int index) const {
    return static_cast<T*>(dialog->get1Value(index));
  }
  QtWindowDriver driver() const { return QtWindowDriver(window.get()); }

  std::unique_ptr<PoXtDialog> dialog;
  PoXtDialog* reportingDialog = nullptr;
  // Declared after the dialog and so destroyed before it: at teardown the window goes while the
  // dialog it shows is still alive.
  std::unique_ptr<PoQtDialogWindow> window;
  std::vector<int> reported;
};

TEST_F(DialogWindow, ShowsEveryKindOfElementInItsRowWithItsValue) {
  ASSERT_EQ(window->getNumRows(), NUM_ELEMENTS);
  EXPECT_EQ(window->windowTitle(), "Test dialog");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(driver().shownLayout(), driver().modelLayout());

  QLineEdit* name = driver().widget<QLineEdit>("Name :");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "abc");
  // Twelve characters fit in the field.
  EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('0'))));

  QSlider* count = driver().widget<QSlider>("Count :");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->minimum(), 0);
  EXPECT_EQ(count->maximum(), 10);
  EXPECT_EQ(count->value(), 3);
  // The slider and its number share one parent widget, and the label found there is the number
  // beside the slider, not the label of the row.
  EXPECT_EQ(count->parentWidget()->findChild<QLabel*>()->text(), "3");

  QSlider* level = driver().widget<QSlider>("Level :");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->maximum(), PoQtSliderRow::realSteps);
  // The range is 0 to 1, so a value of 0.25 stands a quarter of the way along the slider's integer
  // steps.
  EXPECT_EQ(level->value(), PoQtSliderRow::realSteps / 4);
  EXPECT_EQ(level->parentWidget()->findChild<QLabel*>()->text(), "0.250");
  EXPECT_TRUE(level->styleSheet().contains("stop:0.0000 rgb(0, 0, 0)"));
  EXPECT_TRUE(level->styleSheet().contains("stop:1.0000 rgb(255, 0, 0)"));
  EXPECT_TRUE(count->styleSheet().isEmpty());  // no colours: the style's own groove

  QComboBox* kind = driver().widget<QComboBox>("Kind :");
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->count(), 3);
  EXPECT_EQ(kind->currentText(), "One");

  QPushButton* mode = driver().widget<QPushButton>("Mode :");
  QPushButton* editor = driver().widget<QPushButton>("Editor :");
  QPushButton* cancel = driver().widget<QPushButton>("* Cancel *");
  ASSERT_TRUE(mode && editor && cancel);
  EXPECT_EQ(mode->text(), "Off");
  EXPECT_EQ(editor->text(), "Show");
  // A button without a label spans its row.
  EXPECT_EQ(window->getRow(CANCEL)->getLabel(), nullptr);
  // Counterpart to the row above: a trigger button that was given a label keeps it beside the
  // button.
  EXPECT_NE(window->getRow(EDITOR)->getLabel(), nullptr);
  // Making the window and filling its widgets must not look like edits by the user.
  EXPECT_TRUE(reported.empty());
}

TEST_F(DialogWindow, TextIsReportedWhenCommittedAndChanged) {
  driver().type("Name :", "hello");
  EXPECT_STREQ(element<PoXtEditTextData>(NAME)->getString(), "hello");
  EXPECT_EQ(reported, std::vector<int>{NAME});

  // Enter again on the same text reports nothing.
  QTest::keyClick(driver().widget<QLineEdit>("Name :"), Qt::Key_Return);
  EXPECT_EQ(reported, std::vector<int>{NAME});

  // Typing alone reports nothing; leaving the field with Tab commits it.
  QLineEdit* name = driver().widget<QLineEdit>("Name :");
  name->selectAll();
  QTest::keyClicks(name, "world");
  EXPECT_STREQ(element<PoXtEditTextData>(NAME)->getString(), "hello");
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_STREQ(element<PoXtEditTextData>(NAME)->getString(), "world");
  EXPECT_EQ(reported, (std::vector<int>{NAME, NAME}));
  // One Tab does both jobs: it commits the text and moves the focus to the next row.
  EXPECT_EQ(QApplication::focusWidget(), driver().widget<QSlider>("Count :"));
}

TEST_F(DialogWindow, TabGoesThroughTheRowsInOrderAlsoAfterAnInsertion) {
  PoXtEditTextData added("Added :", "", 5);
  // Qt's tab order follows the creation of the widgets by default, which would put the new row
  // last. Inserted at index 1, it has to be reached between Name and Count.
  dialog->insert1Value(COUNT, &added);
  std::vector<QWidget*> expected;
  for (int i = 0; i < window->getNumRows(); ++i)
    expected.push_back(window->getRow(i)->getFocusWidget());
  // The walk starts at the first row and presses Tab once for each further row, so both lists have
  // the same length and a row that is skipped or visited twice shows as a difference.
  expected.front()->setFocus();
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  for (size_t i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited, expected);
}

TEST_F(DialogWindow, IntSliderReportsKeyboardMovesAndTheReleaseOfADrag) {
  QSlider* count = driver().widget<QSlider>("Count :");
  ASSERT_TRUE(count);
  count->setFocus();
  // One key press is one step, from 3 to 4, and is reported at once because no drag is going on.
  QTest::keyClick(count, Qt::Key_Right);
  EXPECT_EQ(element<PoXtIntSliderData>(COUNT)->getValue(), 4);
  EXPECT_EQ(reported, std::vector<int>{COUNT});

  // Dragged in trigger mode 1: the value beside it follows, the model waits
  // for the release.
  count->setSliderDown(true);
  count->setValue(6);
  count->setValue(7);
  EXPECT_EQ(count->parentWidget()->findChild<QLabel*>()->text(), "7");
  EXPECT_EQ(element<PoXtIntSliderData>(COUNT)->getValue(), 4);
  EXPECT_EQ(reported.size(), 1u);
  // The release sends the last position, 7, in a single report. The 6 passed on the way never
  // reaches the model.
  count->setSliderDown(false);
  EXPECT_EQ(element<PoXtIntSliderData>(COUNT)->getValue(), 7);
  EXPECT_EQ(reported, (std::vector<int>{COUNT, COUNT}));

  // At the end of the range a key moves nothing and reports nothing.
  count->setValue(10);
  // Clears the record so that only the key press below counts, whatever the move to 10 reported.
  reported.clear();
  QTest::keyClick(count, Qt::Key_Right);
  EXPECT_TRUE(reported.empty());
}

TEST_F(DialogWindow, SliderInTriggerModeZeroReportsEveryMoveOfADrag) {
  // The last argument is trigger mode 0, in contrast to the fixture's sliders, which use mode 1.
  PoXtIntSliderData live("Live :", 0, 5, 0, 0);
  // NUM_ELEMENTS is one past the last index, so the slider is appended and then answers to that
  // index.
  dialog->insert1Value(NUM_ELEMENTS, &live);
  QSlider* slider = driver().widget<QSlider>("Live :");
  ASSERT_TRUE(slider);
  slider->setSliderDown(true);
  slider->setValue(1);
  slider->setValue(2);
  slider->setSliderDown(false);
  // Two moves give two reports. The release adds no third, since the model already has the value
  // 2.
  EXPECT_EQ(reported, (std::vector<int>{NUM_ELEMENTS, NUM_ELEMENTS}));
  EXPECT_EQ(element<PoXtIntSliderData>(NUM_ELEMENTS)->getValue(), 2);
}

TEST_F(DialogWindow, RealSliderMapsItsPositionsOntoTheRange) {
  QSlider* level = driver().widget<QSlider>("Level :");
  ASSERT_TRUE(level);
  level->setFocus();
  QTest::keyClick(level, Qt::Key_Right);  // a hundredth of the range
  // The slider started at 0.25, and one step of 0.01 takes it to 0.26. The comparison allows for
  // float rounding.
  EXPECT_FLOAT_EQ(element<PoXtRealSliderData>(LEVEL)->getValue(), 0.26f);
  QTest::keyClick(level, Qt::Key_End);
  EXPECT_FLOAT_EQ(element<PoXtRealSliderData>(LEVEL)->getValue(), 1.0f);
  EXPECT_EQ(level->parentWidget()->findChild<QLabel*>()->text(), "1.000");
  EXPECT_EQ(reported, (std::vector<int>{LEVEL, LEVEL}));
}

TEST_F(DialogWindow, ChoiceIsReportedWhenAnotherEntryIsActivated) {
  QComboBox* kind = driver().widget<QComboBox>("Kind :");
  ASSERT_TRUE(kind);
  kind->setFocus();
  QTest::keyClick(kind, Qt::Key_Down);
  EXPECT_EQ(element<PoXtChoiceButtonData>(KIND)->getSelectedItem(), 1);
  EXPECT_EQ(reported, std::vector<int>{KIND});

  kind->setCurrentIndex(2);
  // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user, so
  // the test sends it itself.
  emit kind->activated(2);
  EXPECT_EQ(element<PoXtChoiceButtonData>(KIND)->getSelectedItem(), 2);
  // The entry already selected, activated again: nothing to report.
  emit kind->activated(2);
  // One report comes from the Down key and one from the first activation. The model's own
  // selection, not the signal, decides whether there is something to report.
  EXPECT_EQ(reported, (std::vector<int>{KIND, KIND}));
}

TEST_F(DialogWindow, ToggleFlipsItsStateAndTriggerReportsThePress) {
  driver().click("Mode :");
  EXPECT_EQ(element<PoXtToggleButtonData>(MODE)->getState(), 1);
  EXPECT_EQ(driver().widget<QPushButton>("Mode :")->text(), "On");
  driver().click("Mode :");
  EXPECT_EQ(element<PoXtToggleButtonData>(MODE)->getState(), 0);
  EXPECT_EQ(driver().widget<QPushButton>("Mode :")->text(), "Off");
  driver().click("Editor :");
  // Each flip of the toggle is reported, there and back, while the trigger has no state and
  // reports just the press.
  EXPECT_EQ(reported, (std::vector<int>{MODE, MODE, EDITOR}));

  // Enter presses the focused button too.
  QPushButton* editor = driver().widget<QPushButton>("Editor :");
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(reported.back(), EDITOR);
  EXPECT_EQ(reported.size(), 4u);
}

TEST_F(DialogWindow, EscapePressesCancelFromAnyRow) {
  QTest::keyClick(driver().widget<QLineEdit>("Name :"), Qt::Key_Escape);
  QTest::keyClick(driver().widget<QSlider>("Count :"), Qt::Key_Escape);
  // Escape arrives as a press of the Cancel element, with its index, although the key went to two
  // other rows.
  EXPECT_EQ(reported, (std::vector<int>{CANCEL, CANCEL}));
}

TEST_F(DialogWindow, EscapeWithoutCancelClosesTheWindowAsItsCloseControl) {
  // With no Cancel element to press, Escape takes the same path as the close control: the dialog
  // is hidden and no callback runs.
  dialog->delete1Value(CANCEL);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(reported.empty());
}

TEST_F(DialogWindow, ModelChangesAreShownAndNotReportedBack) {
  // These setters act on the model as the program would. Each widget has to follow, and its own
  // change signal must not come back as an edit by the user.
  element<PoXtEditTextData>(NAME)->setString("set by the program");
  element<PoXtIntSliderData>(COUNT)->setLimit(0, 5);
  element<PoXtIntSliderData>(COUNT)->setValue(5);
  element<PoXtRealSliderData>(LEVEL)->setValue(0.5f);
  element<PoXtChoiceButtonData>(KIND)->setSelectedItem(2);
  element<PoXtToggleButtonData>(MODE)->setState(1);
  element<PoXtTriggerButtonData>(EDITOR)->setButtonLabel("Hide");
  // From here on the driver finds this row by its new label, which is why the slider is looked up
  // as "Number :" below.
  element<PoXtIntSliderData>(COUNT)->setLabel("Number :");
  PoXtColor hues[7];
  // Seven colours spread evenly put entry k at k/6. Entry 3 is at 0.5 and, being odd, has red 1
  // and green 0.5. Green becomes 127.5 of 255, rounded to 128, which is the stop checked below.
  for (int k = 0; k < 7; ++k) hues[k] = PoXtColor{k % 2 ? 1.0f : 0.0f, 0.5f, 0.0f};
  element<PoXtRealSliderData>(LEVEL)->setAppearance(7, hues, 1);
  dialog->setTitle("Retitled");

  EXPECT_EQ(driver().widget<QLineEdit>("Name :")->text(), "set by the program");
  QSlider* count = driver().widget<QSlider>("Number :");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->maximum(), 5);
  EXPECT_EQ(count->value(), 5);
  EXPECT_EQ(window->getRow(COUNT)->getLabel()->text(), "Number :");
  EXPECT_EQ(driver().widget<QSlider>("Level :")->value(), PoQtSliderRow::realSteps / 2);
  EXPECT_EQ(driver().widget<QComboBox>("Kind :")->currentText(), "Three");
  EXPECT_EQ(driver().widget<QPushButton>("Mode :")->text(), "On");
  EXPECT_EQ(driver().widget<QPushButton>("Editor :")->text(), "Hide");
  QString groove = driver().widget<QSlider>("Level :")->styleSheet();
  EXPECT_EQ(groove.count("stop:"), 7);
  EXPECT_TRUE(groove.contains("stop:0.5000 rgb(255, 128, 0)"));
  EXPECT_EQ(window->windowTitle(), "Retitled");
  EXPECT_TRUE(reported.empty());
}

TEST_F(DialogWindow, ChoiceBeyondItsEntriesShowsNone) {
  // The button has three entries, so 7 selects none of them. The box is left without a current
  // entry and does not fall back to the first or last one.
  element<PoXtChoiceButtonData>(KIND)->setSelectedItem(7);
  EXPECT_EQ(driver().widget<QComboBox>("Kind :")->currentIndex(), -1);
}

TEST_F(DialogWindow, RowsFollowInsertionsAndRemovals) {
  PoXtTriggerButtonData first("First :", "1");
  PoXtEditTextData last("Last :", "z", 3);
  dialog->insert1Value(0, &first);
  dialog->insert1Value(100, &last);  // past the end: appended
  // The insertion at 0 moved Name to 1, Count to 2 and Level to 3, so removing two from index 2
  // takes out exactly the sliders.
  dialog->deleteNValues(2, 2);       // the sliders
  EXPECT_EQ(window->getNumRows(), dialog->getNum());
  EXPECT_EQ(driver().shownLayout(),
            (std::vector<std::string>{
                "First :", "Name :", "Kind :", "Mode :", "Editor :", "* Cancel *", "Last :"}));
  // Edits after the change reach the element at its new index.
  driver().click("Mode :");
  // Mode was made at index 4. One row was added before it and two were removed, so it is now 3,
  // and a row that kept its old index would report 4.
  EXPECT_EQ(reported, std::vector<int>{3});
}

TEST_F(DialogWindow, WindowSizesItselfToItsRows) {
  int before = window->height();
  PoXtEditTextData more[3] = {{"A :", "", 5}, {"B :", "", 5}, {"C :", "", 5}};
  const PoXtElementData* given[] = {&more[0], &more[1], &more[2]};
  dialog->insertNValues(1, 3, given);
  // Read right after the insertion with no event processing between, so the window has to resize
  // itself within the call.
  int grown = window->height();
  EXPECT_GT(grown, before);
  dialog->deleteNValues(1, 3);
  // Equality and not just a smaller height: the rows taken out must leave no space behind.
  EXPECT_EQ(window->height(), before);
}

TEST_F(DialogWindow, VisibilityFollowsTheDialogAndTheCloseControlHidesThroughTheToolkit) {
  dialog->hide();
  EXPECT_FALSE(window->isVisible());
  dialog->show();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->close());
  // The dialog itself must be hidden too. If just the widget vanished, the model would still call
  // the dialog visible.
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(reported.empty());  // the close runs no callback of the application
  // Closing hid the window without destroying it, so the same window object can be shown again.
  dialog->show();
  EXPECT_TRUE(window->isVisible());
}

// In both cases the row whose button is being clicked disappears while its click is still being
// handled. The code that sent the report must not touch the row, or the dialog, after the callback
// returns.
TEST_F(DialogWindow, CallbackMayRemoveTheReportingRowOrDestroyTheDialog) {
  struct Action {
    PoXtDialog* dialog;
    bool destroy;
  };
  // Captures nothing, so it converts to the plain function pointer that the toolkit takes. The
  // dialog and the choice between the two cases come in through data.
  auto removeOrDestroy = [](void* data, PoXtDialog::PoXtDialogDataCB* record) {
    auto* action = static_cast<Action*>(data);
    if (record->index != EDITOR) return;
    if (action->destroy)
      delete action->dialog;
    else
      action->dialog->delete1Value(EDITOR);
  };
  Action remove{dialog.get(), false};
  dialog->addValueChangedCallback(removeOrDestroy, &remove);
  driver().click("Editor :");
  // The test reaching this line at all is part of the check, since the button was inside its own
  // click when its row went.
  EXPECT_EQ(window->getNumRows(), NUM_ELEMENTS - 1);
  EXPECT_EQ(driver().shownLayout(), driver().modelLayout());

  PoXtTriggerButtonData again("Editor :", "Show");
  dialog->insert1Value(EDITOR, &again);
  // The first callback has to go before the next press. Otherwise it would remove the row again
  // before the second one destroys the dialog.
  dialog->removeValueChangedCallback(removeOrDestroy, &remove);
  // release() passes ownership to the callback, which deletes the dialog. If the unique_ptr kept
  // it, the fixture's teardown would delete it a second time.
  Action destroy{dialog.release(), true};
  destroy.dialog->addValueChangedCallback(removeOrDestroy, &destroy);
  QPushButton* editor = driver().widget<QPushButton>("Editor :");
  ASSERT_TRUE(editor);
  QTest::mouseClick(editor, Qt::LeftButton);
  // The window outlives its dialog here. It is left empty and hidden, with a null dialog, and is
  // still valid to ask.
  EXPECT_EQ(window->getDialog(), nullptr);
  EXPECT_EQ(window->getNumRows(), 0);
  EXPECT_FALSE(window->isVisible());
  // The retired widgets go with the next round of deferred deletes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

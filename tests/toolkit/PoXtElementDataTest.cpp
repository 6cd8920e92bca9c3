// Tests of the element classes as values: copies, labels, choices, toggles and fold toggles.
#include <gtest/gtest.h>

#include <memory>

#include "RecordingObserver.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtFoldToggleData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "toolkit/PoXtTriggerButtonData.h"

namespace {

// Checks the element classes as plain values, mostly without a dialog: what a copy keeps, how
// missing texts and odd indexes or states read, and which name an element goes by. Two tests put
// elements into a dialog, because setters behave differently there: a copy held by a dialog
// reports its changes to observers, while a free one reports nothing. These texts serve as the
// entries of the unit choices.
const char* const unitTexts[] = {"Inchs", "Millimeters", "Meters"};

// The caller owns what copy returns, so the unique_ptr frees it. The cast is not checked: T must
// be the element's real class.
template <class T> std::unique_ptr<T> copyOf(const PoXtElementData& element) {
  return std::unique_ptr<T>(static_cast<T*>(element.copy()));
}

}  // namespace

// One element of each of seven classes is copied through the base pointer, so a class whose copy
// lost its kind or label would show up in the loop. The checks after it cover the values that only
// the single classes have.
TEST(PoXtElementDataTest, CopyKeepsKindLabelIdAndValue) {
  PoXtEditTextData text("Filename", "myFile.hpgl", 25);
  PoXtIntSliderData intSlider("Current Pen&Color :", 1, 4, 3);
  PoXtRealSliderData realSlider("R :", 0, 1, 0.25f, 0);
  PoXtChoiceButtonData choice("Unit :", 3, unitTexts, 1);
  PoXtToggleButtonData toggle("Orientation :", 1, "Portrait", "Landscape");
  PoXtTriggerButtonData trigger(nullptr, "* Accept *");
  PoXtFoldToggleData fold("Geometry", 1);
  PoXtElementData* all[] = {&text, &intSlider, &realSlider, &choice, &toggle, &trigger, &fold};
  // Gives each element a different ID, from 0x08000001 for the first to 0x08000040 for the
  // seventh, so a mixed-up ID cannot pass.
  for (int i = 0; i < 7; ++i) all[i]->setID(0x08000000 | (1 << i));

  for (PoXtElementData* element : all) {
    std::unique_ptr<PoXtElementData> copy(element->copy());
    EXPECT_EQ(copy->getKind(), element->getKind());
    EXPECT_STREQ(copy->getLabel(), element->getLabel());
    EXPECT_EQ(copy->getID(), element->getID());
  }
  // The temporary copy lives until the end of the full statement, so the returned text is still
  // valid while it is compared.
  EXPECT_STREQ(copyOf<PoXtEditTextData>(text)->getString(), "myFile.hpgl");
  EXPECT_EQ(copyOf<PoXtEditTextData>(text)->getWidth(), 25);
  EXPECT_EQ(copyOf<PoXtIntSliderData>(intSlider)->getValue(), 3);
  EXPECT_EQ(copyOf<PoXtIntSliderData>(intSlider)->getMax(), 4);
  EXPECT_FLOAT_EQ(copyOf<PoXtRealSliderData>(realSlider)->getValue(), 0.25f);
  EXPECT_EQ(copyOf<PoXtRealSliderData>(realSlider)->getTriggerMode(), 0);
  EXPECT_STREQ(copyOf<PoXtChoiceButtonData>(choice)->getItem(2), "Meters");
  EXPECT_EQ(copyOf<PoXtChoiceButtonData>(choice)->getSelectedItem(), 1);
  EXPECT_STREQ(copyOf<PoXtToggleButtonData>(toggle)->getCurrentText(), "Landscape");
  EXPECT_STREQ(copyOf<PoXtTriggerButtonData>(trigger)->getButtonLabel(), "* Accept *");
  EXPECT_EQ(copyOf<PoXtFoldToggleData>(fold)->isUnfolded(), 1);
}

TEST(PoXtElementDataTest, MissingTextsReadAsEmpty) {
  PoXtEditTextData text(nullptr, nullptr);
  EXPECT_STREQ(text.getLabel(), "");
  EXPECT_STREQ(text.getString(), "");
  // Sets a real text first, so the empty result must come from the null and not from the initial
  // state.
  text.setString("a");
  text.setString(nullptr);
  EXPECT_STREQ(text.getString(), "");
  PoXtTriggerButtonData trigger;
  EXPECT_STREQ(trigger.getButtonLabel(), "");
}

TEST(PoXtElementDataTest, AnElementGoesByItsLabelOrElseItsButtonText) {
  PoXtEditTextData field("Width :", "3", 10);
  PoXtTriggerButtonData accept(nullptr, "* Accept *");
  PoXtTriggerButtonData show("Pen Description :", "Show");
  PoXtToggleButtonData unlabelled(nullptr, 1, "Portrait", "Landscape");
  // The label wins where there is one. Without it a trigger button goes by its button text, but a
  // toggle button shows an empty name and not its state text.
  const std::pair<const PoXtElementData*, const char*> cases[] = {
      {&field, "Width :"},
      {&accept, "* Accept *"},
      {&show, "Pen Description :"},
      {&unlabelled, ""}};
  for (const auto& [element, name] : cases) EXPECT_STREQ(element->getShownName(), name);
  std::unique_ptr<PoXtElementData> copy(accept.copy());
  EXPECT_STREQ(copy->getShownName(), "* Accept *");
}

TEST(PoXtElementDataTest, ACopyOfADialogsElementBelongsToNoDialog) {
  PoXtDialog dialog;
  RecordingObserver observer;
  PoXtEditTextData field("Width :", "190");
  dialog.insert1Value(0, &field);
  observer.watch(&dialog);

  // Copied from the element inside the dialog, not from field: only the held one is tied to a
  // dialog, and the copy must not take that tie along.
  std::unique_ptr<PoXtElementData> copy(dialog.get1Value(0)->copy());
  static_cast<PoXtEditTextData*>(copy.get())->setString("8");
  copy->setLabel("Height :");
  EXPECT_TRUE(observer.take().empty()) << "a free copy must not report to the dialog";
  EXPECT_STREQ(static_cast<PoXtEditTextData*>(dialog.get1Value(0))->getString(), "190");

  // It can be handed to the dialog again, as a new element with a key of its own.
  dialog.insert1Value(1, copy.get());
  // The new element gets its own key although it descends from the one at index 0.
  EXPECT_NE(dialog.getElementKey(1), dialog.getElementKey(0));
  EXPECT_STREQ(dialog.get1Value(1)->getLabel(), "Height :");
}

TEST(PoXtElementDataTest, ChoiceKeepsItsSelectionBeyondTheEntries) {
  PoXtChoiceButtonData choice("Unit :", 3, unitTexts, 1);
  EXPECT_EQ(choice.getNumItems(), 3);
  // The selection is stored as given, neither cut to the range 0 to 2 nor refused. Callers must
  // therefore expect a null from getItem for the selected index.
  choice.setSelectedItem(7);
  EXPECT_EQ(choice.getSelectedItem(), 7);
  EXPECT_EQ(choice.getItem(7), nullptr);
  EXPECT_EQ(choice.getItem(-1), nullptr);
  EXPECT_EQ(choice.getItem(3), nullptr);
  EXPECT_STREQ(choice.getItem(0), "Inchs");

  // The count of 2 is not believed without an array of texts, so no entry can be read through the
  // null pointer.
  PoXtChoiceButtonData empty("Empty :", 2, nullptr, 0);  // no texts: no entries
  EXPECT_EQ(empty.getNumItems(), 0);
}

TEST(PoXtElementDataTest, ToggleShowsTheFirstTextOnlyInStateZero) {
  PoXtToggleButtonData toggle("Background :", 0, "Off", "On");
  EXPECT_STREQ(toggle.getStateText(0), "Off");
  EXPECT_STREQ(toggle.getStateText(1), "On");
  struct Case {
    int state;
    const char* shown;
  };
  // State 0 alone shows the first text; 2 and -1 show the second like 1 does. getState still
  // returns the number as set, not turned into 0 or 1.
  const Case cases[] = {{0, "Off"}, {1, "On"}, {2, "On"}, {-1, "On"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    toggle.setState(c.state);
    EXPECT_EQ(toggle.getState(), c.state);
    EXPECT_STREQ(toggle.getCurrentText(), c.shown);
  }
}

// Setting a value that is already there must send nothing, so the repeated calls for the text and
// the choice add one event each and not two.
TEST(PoXtElementDataTest, SettersOfAHeldCopyReportChangesOnly) {
  PoXtDialog dialog;
  PoXtEditTextData text("Filename", "a");
  PoXtChoiceButtonData choice("Unit :", 3, unitTexts, 1);
  PoXtToggleButtonData toggle("Orientation :", 0, "Portrait", "Landscape");
  PoXtTriggerButtonData trigger(nullptr, "* Cancel *");
  PoXtFoldToggleData fold("Border", 0);
  const PoXtElementData* all[] = {&text, &choice, &toggle, &trigger, &fold};
  dialog.insertNValues(0, 5, all);
  RecordingObserver observer;
  observer.watch(&dialog);

  static_cast<PoXtEditTextData*>(dialog.get1Value(0))->setString("b");
  static_cast<PoXtEditTextData*>(dialog.get1Value(0))->setString("b");
  static_cast<PoXtChoiceButtonData*>(dialog.get1Value(1))->setSelectedItem(2);
  static_cast<PoXtChoiceButtonData*>(dialog.get1Value(1))->setSelectedItem(2);
  static_cast<PoXtToggleButtonData*>(dialog.get1Value(2))->setState(1);
  static_cast<PoXtTriggerButtonData*>(dialog.get1Value(3))->setButtonLabel("Stop");
  static_cast<PoXtFoldToggleData*>(dialog.get1Value(4))->setUnfolded(1);
  // The state is already unfolded, and 5 means the same as 1, so nothing shown changes and no
  // event follows.
  static_cast<PoXtFoldToggleData*>(dialog.get1Value(4))->setUnfolded(5);  // still unfolded
  dialog.get1Value(3)->setLabel("Press");
  dialog.get1Value(3)->setID(42);  // not shown: no report
  // Ten setter calls leave six events. The last "changed 3" comes from the new label of the
  // trigger button; its new ID adds none.
  EXPECT_EQ(observer.take(), (std::vector<std::string>{"changed 0", "changed 1", "changed 2",
                                                       "changed 3", "changed 4", "changed 3"}));
}

// Tests of PoXtDialog: its copies, indexes, observers, user-edit callbacks, windows and registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingObserver.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtTriggerButtonData.h"

namespace {

// Checks a dialog as the holder of element copies, as a source of events and as a window listed in
// a registry. Most tests fill a dialog with labelled text fields, attach a RecordingObserver, act,
// and then compare labels and the event texts from take with literal lists. Events carry an index
// and, for insertions and removals, a count, as in "inserted 1 2". User edits are followed
// separately: logCallback writes into a CallLog through a Tagged record, and meddleCallback
// changes the dialog in the middle of a callback run. The observer is attached after the setup, so
// the setup leaves no events in the list.
std::vector<std::string> labels(const PoXtDialog& dialog) {
  std::vector<std::string> result;
  for (int i = 0; i < dialog.getNum(); ++i) result.push_back(dialog.get1Value(i)->getLabel());
  return result;
}

// Appends one text field per label.
void fill(PoXtDialog& dialog, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // The field dies at the end of each turn, which works only because the dialog stores a copy.
    PoXtEditTextData field(name.c_str(), "");
    dialog.insert1Value(dialog.getNum(), &field);
  }
}

// A value-changed callback that writes down who ran with which record.
struct CallLog {
  // One entry per call, tag and element index joined as in "first@1".
  std::vector<std::string> calls;
  PoXtDialog* lastDialog = nullptr;
};

// The user data of logCallback. A callback is identified by function and data together, so two
// Tagged objects make two separate registrations of the same function.
struct Tagged {
  CallLog* log;
  std::string tag;
};

void logCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  auto* tagged = static_cast<Tagged*>(data);
  tagged->log->calls.push_back(tagged->tag + "@" + std::to_string(record->index));
  tagged->log->lastDialog = record->dialog;
}

}  // namespace

// An index outside the dialog is moved to the nearest end, and the event reports the place
// actually used, not the one asked for.
TEST(PoXtDialogTest, InsertPutsTheElementAtTheIndexOrAppends) {
  struct Case {
    int index;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {-5, {"x", "a", "b", "c"}},  // before the start counts as 0
      {0, {"x", "a", "b", "c"}},
      {1, {"a", "x", "b", "c"}},
      {3, {"a", "b", "c", "x"}},  // at the end appends
      {17, {"a", "b", "c", "x"}}, // past the end appends, as the monitor's buttons rely on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    PoXtDialog dialog;
    fill(dialog, {"a", "b", "c"});
    RecordingObserver observer;
    observer.watch(&dialog);
    PoXtEditTextData x("x", "");
    dialog.insert1Value(c.index, &x);
    EXPECT_EQ(labels(dialog), c.want);
    // Three elements are present before the insertion, so the valid places are 0 to 3: -5 becomes
    // 0 and 17 becomes 3.
    int at = std::min(std::max(c.index, 0), 3);
    EXPECT_EQ(observer.take(), std::vector<std::string>{"inserted " + std::to_string(at) + " 1"});
  }
}

TEST(PoXtDialogTest, InsertNValuesCopiesEachGivenElementInOrder) {
  PoXtDialog dialog;
  fill(dialog, {"first", "last"});
  RecordingObserver observer;
  observer.watch(&dialog);
  auto* r = new PoXtEditTextData("R :", "0.5");
  auto* g = new PoXtEditTextData("G :", "0.25");
  // Three slots with one null make two insertions, so the single event must read "inserted 1 2"
  // and "last" moves from index 1 to 3.
  const PoXtElementData* given[] = {r, nullptr, g};  // a missing one is skipped
  dialog.insertNValues(1, 3, given);
  delete r;  // the dialog holds copies: the originals can go at once
  delete g;
  EXPECT_EQ(labels(dialog), (std::vector<std::string>{"first", "R :", "G :", "last"}));
  EXPECT_STREQ(static_cast<PoXtEditTextData*>(dialog.get1Value(2))->getString(), "0.25");
  EXPECT_EQ(observer.take(), std::vector<std::string>{"inserted 1 2"});

  // A count of zero or a null array must leave the dialog alone and send no event, not even one
  // with count 0.
  dialog.insertNValues(0, 0, given);
  dialog.insertNValues(0, 2, nullptr);
  EXPECT_EQ(dialog.getNum(), 4);
  EXPECT_TRUE(observer.take().empty());
}

// The original is changed after both insertions and one copy is edited in place; neither change
// may show in the other dialog. The ID has to travel with the copy.
TEST(PoXtDialogTest, HeldCopiesAreIndependentOfTheOriginalAndOfEachOther) {
  PoXtEditTextData original("Filename", "myFile.ps");
  original.setID(-12);
  PoXtDialog one, two;
  one.insert1Value(0, &original);
  two.insert1Value(0, &original);
  original.setString("changed.ps");
  static_cast<PoXtEditTextData*>(one.get1Value(0))->setString("one.ps");

  EXPECT_NE(one.get1Value(0), &original);
  EXPECT_STREQ(static_cast<PoXtEditTextData*>(one.get1Value(0))->getString(), "one.ps");
  EXPECT_STREQ(static_cast<PoXtEditTextData*>(two.get1Value(0))->getString(), "myFile.ps");
  EXPECT_EQ(two.get1Value(0)->getID(), -12);
  // The array from getValues holds the same pointers that get1Value returns, not further copies.
  EXPECT_EQ(one.getValues()[0], one.get1Value(0));
}

TEST(PoXtDialogTest, DeleteRemovesOnlyTheExistingPartOfTheRange) {
  struct Case {
    int index, count;
    std::vector<std::string> want;
    std::vector<std::string> events;
  };
  // The range is cut to the elements 0 to 4, not shifted. Index 3 with count 10 removes 3 and 4;
  // index -1 with count 2 covers -1 and 0, so only "a" goes; index -3 with count 2 ends before the
  // start and removes nothing. A removal of nothing sends no event.
  const Case cases[] = {
      {1, 2, {"a", "d", "e"}, {"removed 1 2"}},
      {3, 10, {"a", "b", "c"}, {"removed 3 2"}},
      {-1, 2, {"b", "c", "d", "e"}, {"removed 0 1"}},
      {5, 1, {"a", "b", "c", "d", "e"}, {}},
      {2, 0, {"a", "b", "c", "d", "e"}, {}},
      {-3, 2, {"a", "b", "c", "d", "e"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "," + std::to_string(c.count));
    PoXtDialog dialog;
    fill(dialog, {"a", "b", "c", "d", "e"});
    RecordingObserver observer;
    observer.watch(&dialog);
    dialog.deleteNValues(c.index, c.count);
    EXPECT_EQ(labels(dialog), c.want);
    EXPECT_EQ(observer.take(), c.events);
  }
  PoXtDialog dialog;
  fill(dialog, {"a", "b"});
  dialog.delete1Value(0);
  EXPECT_EQ(labels(dialog), std::vector<std::string>{"b"});
}

TEST(PoXtDialogTest, OutOfRangeLookupsFindNothing) {
  PoXtDialog dialog;
  fill(dialog, {"a"});
  EXPECT_EQ(dialog.get1Value(-1), nullptr);
  EXPECT_EQ(dialog.get1Value(1), nullptr);
  // Key 0 stands for "no element", so looking it up must fail even in a dialog that has elements.
  EXPECT_EQ(dialog.getElementKey(1), 0u);
  EXPECT_EQ(dialog.findElementKey(0), -1);
  EXPECT_EQ(dialog.findElementKey(dialog.getElementKey(0) + 100), -1);
}

TEST(PoXtDialogTest, KeysNameCopiesWhereverTheyMove) {
  PoXtDialog dialog;
  fill(dialog, {"a", "b"});
  // Keys follow the copy, not the position. Inserting "front" moves a from 0 to 1 and b from 1 to
  // 2; deleting index 1 then removes a, so its key finds nothing and b is back at 1.
  unsigned long a = dialog.getElementKey(0), b = dialog.getElementKey(1);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  fill(dialog, {"c"});
  PoXtEditTextData front("front", "");
  dialog.insert1Value(0, &front);
  EXPECT_EQ(dialog.findElementKey(a), 1);
  EXPECT_EQ(dialog.findElementKey(b), 2);
  dialog.deleteNValues(1, 1);
  EXPECT_EQ(dialog.findElementKey(a), -1);
  EXPECT_EQ(dialog.findElementKey(b), 1);
  // A new copy never reuses the key of a removed one.
  fill(dialog, {"d"});
  EXPECT_NE(dialog.getElementKey(dialog.getNum() - 1), a);
}

// Walks one dialog through its life and compares the whole event list at the end. Repeated calls
// count too: watching twice must not double the events, and a second show on a visible dialog adds
// none.
TEST(PoXtDialogTest, ObserversHearEveryChangeWithItsIndex) {
  auto dialog = std::make_unique<PoXtDialog>();
  fill(*dialog, {"a", "b"});
  RecordingObserver observer;
  observer.watch(dialog.get());
  observer.watch(dialog.get());  // once is enough

  PoXtEditTextData front("front", "");
  dialog->insert1Value(0, &front);
  // The elements are now front, a, b, so index 2 is b. The edit goes straight to the held copy,
  // which has to report it as "changed 2".
  static_cast<PoXtEditTextData*>(dialog->get1Value(2))->setString("edited");  // was "b"
  dialog->delete1Value(1);
  dialog->show();
  dialog->show();
  dialog->setTitle("Pen description");
  dialog->hide();
  dialog->windowResizeByXtElement(1);
  // Only front and the edited field are left, so "c" arrives at index 2. This insertion is
  // followed by a "resize", unlike the one made before the first show.
  fill(*dialog, {"c"});
  // The dialog is destroyed while the observer still lives, so "destroyed" can be recorded as the
  // last event.
  dialog.reset();
  EXPECT_EQ(observer.take(),
            (std::vector<std::string>{"inserted 0 1", "changed 2", "removed 1 1", "shown",
                                      "title Pen description", "hidden", "resize",
                                      "inserted 2 1", "resize", "destroyed"}));
}

// The second observer shows that the insertion did send an event, so the empty list of the removed
// one means something.
TEST(PoXtDialogTest, RemovedObserverHearsNothingMore) {
  PoXtDialog dialog;
  RecordingObserver kept, removed;
  kept.watch(&dialog);
  removed.watch(&dialog);
  dialog.removeObserver(&removed);
  fill(dialog, {"a"});
  EXPECT_TRUE(removed.take().empty());
  EXPECT_EQ(kept.take().size(), 1u);
}

TEST(PoXtDialogTest, ConstructorCopiesElementsAndTakesTheNameAsTitle) {
  PoXtEditTextData width("Width :", "10");
  PoXtTriggerButtonData ok(nullptr, "OK");
  PoXtElementData* given[] = {&width, &ok};

  // elements starts at -1, so a hook that never ran differs from one that ran on an empty dialog.
  struct Seen {
    int count = 0;
    std::string title;
    int elements = -1;
  } seen;
  // The hook is global: cleared however the test ends.
  struct ClearHook {
    // Declared after seen and so destroyed before it: the global hook never keeps a pointer to a
    // dead seen, even if the test leaves early.
    ~ClearHook() { PoXtDialog::setDialogCreatedCallback(nullptr, nullptr); }
  } clearHook;
  // A lambda without captures converts to the plain function pointer needed here; its state comes
  // in through data.
  PoXtDialog::setDialogCreatedCallback(
      [](void* data, PoXtDialog* dialog) {
        auto* s = static_cast<Seen*>(data);
        ++s->count;
        s->title = dialog->getTitle();
        s->elements = dialog->getNum();
      },
      &seen);
  PoXtDialog dialog(nullptr, "Pen description", 1, 2, given);
  // Cleared before unnamed is built, so the count must stay at 1.
  PoXtDialog::setDialogCreatedCallback(nullptr, nullptr);
  PoXtDialog unnamed;

  EXPECT_STREQ(dialog.getTitle(), "Pen description");
  EXPECT_STREQ(dialog.getWidgetName(), "Pen description");
  EXPECT_EQ(labels(dialog), (std::vector<std::string>{"Width :", ""}));
  EXPECT_EQ(seen.count, 1) << "told once, and no more after the hook was cleared";
  EXPECT_EQ(seen.title, "Pen description");
  EXPECT_EQ(seen.elements, 2) << "the hook runs when the dialog is complete";
  EXPECT_STREQ(unnamed.getTitle(), "");
}

// Callbacks run in the order they were added, and both get the index of the edited element and the
// dialog itself.
TEST(PoXtDialogTest, CallbacksRunInOrderWithTheRecord) {
  PoXtDialog dialog;
  fill(dialog, {"a", "b"});
  CallLog log;
  Tagged first{&log, "first"}, second{&log, "second"};
  dialog.addValueChangedCallback(logCallback, &first);
  dialog.addValueChangedCallback(logCallback, &second);
  dialog.valueChangedByUser(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first@1", "second@1"}));
  EXPECT_EQ(log.lastDialog, &dialog);

  log.calls.clear();
  // Two elements make 0 and 1 the valid indexes; 2 and -1 lie just outside and must run nothing.
  dialog.valueChangedByUser(2);  // no such element
  dialog.valueChangedByUser(-1);
  EXPECT_TRUE(log.calls.empty());
}

// The same pair is registered at the first and third place. Removing it once takes the first, so
// "other" now runs before "one"; removing the last would give the opposite order. The call with
// null data shows that a matching function alone is not enough.
TEST(PoXtDialogTest, RemoveTakesAwayTheFirstMatchingPairOnly) {
  PoXtDialog dialog;
  fill(dialog, {"a"});
  CallLog log;
  Tagged one{&log, "one"}, other{&log, "other"};
  dialog.addValueChangedCallback(logCallback, &one);
  dialog.addValueChangedCallback(logCallback, &other);
  dialog.addValueChangedCallback(logCallback, &one);
  dialog.removeValueChangedCallback(logCallback, &one);
  dialog.removeValueChangedCallback(logCallback, nullptr);  // no such pair
  dialog.valueChangedByUser(0);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"other@0", "one@0"}));
}

namespace {

// Callbacks that change the dialog while it runs them.
struct Meddler {
  PoXtDialog* dialog;
  CallLog* log;
  // The callback to remove during the run, or null for none.
  Tagged* victim = nullptr;
  bool removeSelf = false;
  bool addLate = false;
  // The callback to add during the run; must be set if addLate is.
  Tagged* late = nullptr;
  bool clearElements = false;
  bool destroyDialog = false;
  // The pointer that owns the dialog; needed only with destroyDialog, whose reset goes through it.
  std::unique_ptr<PoXtDialog>* owner = nullptr;
};

// Logs first and destroys last: the steps before use m->dialog, which dangles once owner has been
// reset. The log and the Meddler belong to the test and outlive the dialog.
void meddleCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  auto* m = static_cast<Meddler*>(data);
  m->log->calls.push_back("meddler@" + std::to_string(record->index));
  if (m->victim) m->dialog->removeValueChangedCallback(logCallback, m->victim);
  if (m->removeSelf) m->dialog->removeValueChangedCallback(meddleCallback, m);
  if (m->addLate) m->dialog->addValueChangedCallback(logCallback, m->late);
  if (m->clearElements) m->dialog->deleteNValues(0, m->dialog->getNum());
  if (m->destroyDialog) m->owner->reset();
}

}  // namespace

// In the first run the meddler removes "after", which is registered but not yet reached, removes
// itself and adds "late". Only the meddler may be logged. The second run then finds "late" as the
// one callback left.
TEST(PoXtDialogTest, CallbacksMayChangeTheCallbacksWhileTheyRun) {
  PoXtDialog dialog;
  fill(dialog, {"a"});
  CallLog log;
  Tagged after{&log, "after"}, late{&log, "late"};
  Meddler meddler{&dialog, &log};
  meddler.victim = &after;
  meddler.removeSelf = true;
  meddler.addLate = true;
  meddler.late = &late;
  dialog.addValueChangedCallback(meddleCallback, &meddler);
  dialog.addValueChangedCallback(logCallback, &after);

  dialog.valueChangedByUser(0);
  EXPECT_EQ(log.calls, std::vector<std::string>{"meddler@0"})
      << "a callback removed meanwhile is skipped; one added meanwhile waits";
  log.calls.clear();
  dialog.valueChangedByUser(0);
  EXPECT_EQ(log.calls, std::vector<std::string>{"late@0"});
}

TEST(PoXtDialogTest, CallbacksMayRemoveElementsOrDestroyTheDialog) {
  auto dialog = std::make_unique<PoXtDialog>();
  fill(*dialog, {"a", "b"});
  CallLog log;
  Tagged after{&log, "after"};
  Meddler meddler{dialog.get(), &log};
  // First part: the callback empties the dialog while index 1 is being reported. The run goes on,
  // and the next callback still gets index 1 although no such element exists any more.
  meddler.clearElements = true;
  dialog->addValueChangedCallback(meddleCallback, &meddler);
  dialog->addValueChangedCallback(logCallback, &after);
  dialog->valueChangedByUser(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"meddler@1", "after@1"}));
  EXPECT_EQ(dialog->getNum(), 0);

  fill(*dialog, {"a"});
  log.calls.clear();
  meddler.clearElements = false;
  // Second part: the callback destroys the dialog inside its own valueChangedByUser, which must
  // then stop without running "after".
  meddler.destroyDialog = true;
  meddler.owner = &dialog;
  dialog->valueChangedByUser(0);
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(log.calls, std::vector<std::string>{"meddler@0"}) << "nothing runs on a dead dialog";
}

// The parent alone does not decide the kind of window. With 0 as third argument the dialog has its
// own top-level window, still linked to the parent; with 1 it becomes a child inside the parent
// and has no shell.
TEST(PoXtDialogTest, WindowIsTheShellOrAChildOfTheParent) {
  PoXtWindow parent(nullptr, true, nullptr);
  PoXtDialog own;
  EXPECT_EQ(own.getBaseWidget(), own.getShellWidget());
  EXPECT_TRUE(own.getBaseWidget()->isTopLevel());

  PoXtDialog apart(&parent, nullptr, 0);  // a parent, but a window of its own
  EXPECT_TRUE(apart.getBaseWidget()->isTopLevel());
  EXPECT_EQ(apart.getBaseWidget()->getParent(), &parent);

  PoXtDialog inside(&parent, nullptr, 1);
  ASSERT_NE(inside.getBaseWidget(), nullptr);
  EXPECT_FALSE(inside.getBaseWidget()->isTopLevel());
  EXPECT_EQ(inside.getBaseWidget()->getParent(), &parent);
  EXPECT_EQ(inside.getShellWidget(), nullptr);
}

// Only top-level dialogs are listed and found by title, so the embedded "Color Editor" is passed
// over although it is older than the other two of that title. fromWindow does find embedded
// dialogs.
TEST(PoXtDialogTest, RegistryListsLiveTopLevelDialogsOldestFirst) {
  PoXtWindow parent(nullptr, true, nullptr);
  auto monitor = std::make_unique<PoXtDialog>(nullptr, "HPGL Monitor");
  PoXtDialog embedded(&parent, "Color Editor", 1);
  auto editor = std::make_unique<PoXtDialog>(&parent, "Color Editor", 0);
  PoXtDialog second(nullptr, "Color Editor");

  EXPECT_EQ(PoXtDialog::getTopLevelDialogs(),
            (std::vector<PoXtDialog*>{monitor.get(), editor.get(), &second}));
  EXPECT_EQ(PoXtDialog::findDialog("Color Editor"), editor.get()) << "the oldest top-level one";
  EXPECT_EQ(PoXtDialog::findDialog("HPGL Monitor"), monitor.get());
  EXPECT_EQ(PoXtDialog::findDialog("Pen description"), nullptr);
  EXPECT_EQ(PoXtDialog::findDialog(nullptr), nullptr);
  EXPECT_EQ(PoXtDialog::fromWindow(embedded.getBaseWidget()), &embedded);
  EXPECT_EQ(PoXtDialog::fromWindow(&parent), nullptr);
  EXPECT_EQ(PoXtDialog::fromWindow(nullptr), nullptr);

  // The handle is kept only as a value to look up after the dialog is gone; it is not used as a
  // window.
  HWND editorWindow = editor->getBaseWidget();
  editor.reset();
  EXPECT_EQ(PoXtDialog::findDialog("Color Editor"), &second);
  EXPECT_EQ(PoXtDialog::fromWindow(editorWindow), nullptr);
  // The search goes by the current title, so after the change the old one finds nothing.
  second.setTitle("Pen description");
  EXPECT_EQ(PoXtDialog::findDialog("Pen description"), &second);
  EXPECT_EQ(PoXtDialog::findDialog("Color Editor"), nullptr);
  monitor.reset();
  EXPECT_EQ(PoXtDialog::getTopLevelDialogs(), std::vector<PoXtDialog*>{&second});
}

// Closing the window counts as hiding, not as an edit: the dialog object stays and observers hear
// "hidden", but value-changed callbacks stay silent.
TEST(PoXtDialogTest, CloseControlHidesAndRunsNoCallback) {
  PoXtDialog dialog(nullptr, "Color Editor");
  fill(dialog, {"a"});
  CallLog log;
  Tagged tagged{&log, "cb"};
  dialog.addValueChangedCallback(logCallback, &tagged);
  dialog.show();
  RecordingObserver observer;
  observer.watch(&dialog);
  dialog.closeWindowByUser();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(observer.take(), std::vector<std::string>{"hidden"});
}

namespace {

// A component that makes a dialog's window its own, as a monitor does.
class WindowTaker : public SoWinComponent {
public:
  // With the dialog's window as its base widget, show, setTitle and hide on this component act on
  // that window and not on one of its own.
  explicit WindowTaker(PoXtDialog* dialog) : SoWinComponent(nullptr, "taker", 1, 1) {
    setBaseWidget(dialog->getBaseWidget());
  }
};

}  // namespace

// The changes go through the component and not through the dialog, yet the dialog's observers must
// hear them and its title must follow.
TEST(PoXtDialogTest, ViewsHearOfTheirWindowWhoeverChangesIt) {
  auto dialog = std::make_unique<PoXtDialog>();
  WindowTaker monitor(dialog.get());
  RecordingObserver observer;
  observer.watch(dialog.get());
  monitor.show();
  monitor.setTitle("PostScript Monitor");
  monitor.hide();
  EXPECT_EQ(observer.take(),
            (std::vector<std::string>{"shown", "title PostScript Monitor", "hidden"}));
  EXPECT_STREQ(dialog->getTitle(), "PostScript Monitor");

  dialog.reset();  // the monitor deletes its dialog before it goes itself
  // The component outlives the window it took over. It has to report itself as not visible, and
  // hide must still be callable.
  EXPECT_FALSE(monitor.isVisible());
  monitor.hide();
}

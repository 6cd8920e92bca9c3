// Tests of menuColumn driven as the monitor and a user drive it: build, fold, presentation, refresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingObserver.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtFoldToggleData.h"
#include "toolkit/PoXtTriggerButtonData.h"
#include "toolkit/menuColumn.h"

namespace {

// Bit 27, clear of the item bits in use, so it can be combined with an item mask by OR and the
// lowest set bit still gives the item.
constexpr unsigned long itemType = 0x08000000;

// What the updaters show: the current setting, and how often they ran.
struct Settings {
  std::string value = "v1";
  int updates = 0;
};

// Returns a new element that the caller must delete. The label comes from the bit number, so mask
// 0x4 makes "Item 2", and the tests can recognise an item in the layout by its text.
PoXtElementData* createItem(int itemMask, unsigned long idType) {
  std::string label = "Item " + std::to_string(getOffsetBit(itemMask));
  // The text "created" stays visible only if no updater runs on the item afterwards, which makes a
  // skipped updater show up in the layout.
  auto* field = new PoXtEditTextData(label.c_str(), "created");
  field->setID(itemMask | static_cast<int>(idType));
  return field;
}

// The data pointer is the one given to setData. Both casts are unchecked, so this updater fits
// only columns whose data is a Settings and whose items are edit fields.
void updateItem(void* data, PoXtElementData* element) {
  auto* settings = static_cast<Settings*>(data);
  static_cast<PoXtEditTextData*>(element)->setString(settings->value.c_str());
  // Counting the runs lets a test tell a refresh that wrote the same text from no refresh.
  ++settings->updates;
}

// Eight entries are enough for bits 0 to 7, the highest that a column mask here uses. A test with
// higher bits needs longer arrays, here and for the updaters.
PoXtCreationFunc* const creationArray[8] = {createItem, createItem, createItem, createItem,
                                            createItem, createItem, createItem, createItem};
PoXtUpdateFunc* const updateArray[8] = {updateItem, updateItem, updateItem, updateItem,
                                        updateItem, updateItem, updateItem, updateItem};

// One line per element: a field's label and text, a toggle as "[Name]" or
// "[Name]+" when unfolded, a button by its text.
std::vector<std::string> layout(const PoXtDialog& dialog) {
  std::vector<std::string> lines;
  for (int i = 0; i < dialog.getNum(); ++i) {
    PoXtElementData* element = dialog.get1Value(i);
    // Kinds without a case of their own are cast to an edit field without a check, so a test that
    // puts another kind into a dialog needs a new case first.
    switch (element->getKind()) {
      case PoXtElementData::FOLD_TOGGLE:
        lines.push_back(std::string("[") + element->getLabel() + "]" +
                        (static_cast<PoXtFoldToggleData*>(element)->isUnfolded() ? "+" : ""));
        break;
      case PoXtElementData::TRIGGER_BUTTON:
        lines.push_back(static_cast<PoXtTriggerButtonData*>(element)->getButtonLabel());
        break;
      default:
        lines.push_back(std::string(element->getLabel()) + "=" +
                        static_cast<PoXtEditTextData*>(element)->getString());
    }
  }
  return lines;
}

// Gives the first match, or -1 when there is none. A toggle's line depends on its state:
// "[Border]" is not found while the column is open, because the line is then "[Border]+".
int indexOf(const PoXtDialog& dialog, const std::string& line) {
  std::vector<std::string> lines = layout(dialog);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return static_cast<int>(i);
  return -1;
}

enum Look { PLAIN, FOLDED, UNFOLDED, FLAT };

// Sets a column's flags as the monitor's initialisers and presentations do.
void setLook(menuColumn& column, Look look) {
  // A foldable column has one of toggleShown and toggleHidden set, while a plain column has
  // neither. FLAT shows the items of a foldable column without its toggle, and leaves unfolded at
  // 0.
  column.toggleShown = look == FOLDED || look == UNFOLDED;
  column.toggleHidden = look == FLAT;
  // Setting the flags does not touch the dialog; a build, or changeToggleAspect with fold or
  // unfold, must follow to bring the elements in line.
  column.unfolded = look == UNFOLDED;
}

void initColumn(menuColumn& column, PoXtDialog* dialog, Settings* settings, const char* name,
                unsigned long mask, Look look) {
  // The column holds no elements yet, so the setData that follows runs no updater and the counts
  // in Settings start with the build.
  column.setDialog(dialog);
  column.setData(settings);
  column.setToggleName(name);
  column.setCreationArray(creationArray);
  column.setUpdateArray(updateArray);
  column.itemMask = mask;
  column.idType = itemType;
  setLook(column, look);
}

// A dialog as the monitor lays it out: a fixed field first, columns after it.
class menuColumnTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A local element is enough, since the dialog keeps a copy. It takes index 0, which is why the
    // columns in these tests start at index 1.
    PoXtEditTextData filename("Filename", "myFile");
    dialog->insert1Value(0, &filename);
  }

  void appendButtons() {
    PoXtTriggerButtonData cancel(nullptr, "* Cancel *"), accept(nullptr, "* Accept *");
    // Index 99 is past the end, so the element is appended; inserting in this order puts Cancel
    // before Accept.
    dialog->insert1Value(99, &cancel);
    dialog->insert1Value(99, &accept);
  }

  // Builds (or rebuilds) the columns in order from index 1, as a filter does.
  void buildAll(std::vector<menuColumn*> columns, unsigned long shown, unsigned long hidden) {
    // Index 0 holds the filename field. From there each column starts where the one before it
    // ends.
    int start = 1;
    for (menuColumn* column : columns) {
      column->startIndex = start;
      // The start just assigned may differ from where the elements really are, because the columns
      // before may have changed size; destroy still has to remove this column's own elements.
      if (column->built) column->destroy(column->startIndex);
      // The masks cover the whole dialog, so they are cut down to the bits of this column.
      column->build(column->startIndex, shown & column->itemMask, hidden & column->itemMask);
      // Read after the build, which can change both numbers. An empty column adds nothing, so the
      // next one gets the same start.
      start = column->startIndex + column->numElements;
    }
  }

  // Changes the look of the foldable columns, as a presentation change does.
  void present(std::vector<menuColumn*> columns, Look look) {
    int start = 1;
    for (menuColumn* column : columns) {
      column->startIndex = start;
      // Plain columns are passed over, but they still count towards the start of the next column.
      if (column->toggleShown || column->toggleHidden) {
        // The flags must be set before the calls below, which act on them: first the toggle is
        // inserted, removed or redrawn, then the items follow.
        setLook(*column, look);
        column->changeToggleAspect(column->startIndex);
        if (look == FOLDED)
          column->fold(column->startIndex);
        else
          column->unfold(column->startIndex);
      }
      // Both values are taken after folding, when the column has its final size.
      start = column->startIndex + column->numElements;
    }
  }

  // Held by pointer so that a test can destroy the dialog before its columns. Otherwise it
  // outlives the columns, which are local to the test bodies.
  std::unique_ptr<PoXtDialog> dialog = std::make_unique<PoXtDialog>();
  Settings settings;
};

}  // namespace

TEST_F(menuColumnTest, BuildInsertsTheOfferedItemsByLook) {
  struct Case {
    const char* what;
    Look look;
    unsigned long shown, hidden;
    std::vector<std::string> want;
  };
  // The column covers bits 0..3; bit 4 belongs to no one here.
  const Case cases[] = {
      {"plain", PLAIN, 0x1f, 0x2, {"Item 0=v1", "Item 2=v1", "Item 3=v1"}},
      {"folded: the toggle only", FOLDED, 0xf, 0, {"[Geometry]"}},
      {"unfolded", UNFOLDED, 0x5, 0, {"[Geometry]+", "Item 0=v1", "Item 2=v1"}},
      {"flat: items without toggle", FLAT, 0x9, 0x1, {"Item 3=v1"}},
      {"foldable, nothing offered", UNFOLDED, 0x3, 0x3, {"[Geometry]+"}},
      {"plain, nothing offered", PLAIN, 0x10, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hides the fixture's dialog, so each row starts from a dialog that holds nothing but the
    // filename field.
    PoXtDialog dialog;
    PoXtEditTextData filename("Filename", "myFile");
    dialog.insert1Value(0, &filename);
    Settings settings;
    menuColumn column;
    initColumn(column, &dialog, &settings, "Geometry", 0xf, c.look);
    // An item is built if it is in the mask, shown and not hidden. In the first row 0x1f within
    // the mask 0xf is 0xf, and without the hidden 0x2 it is 0xd: items 0, 2 and 3.
    column.build(1, c.shown, c.hidden);

    std::vector<std::string> want{"Filename=myFile"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(layout(dialog), want);
    // The count includes the toggle: the unfolded row has two items and a count of 3.
    EXPECT_EQ(column.numElements, static_cast<int>(c.want.size()));
    // Set even when nothing was offered, so built means that build has run, not that the column
    // holds elements.
    EXPECT_EQ(column.built, 1);
    EXPECT_EQ(column.startIndex, 1);
  }
}

TEST_F(menuColumnTest, BuiltItemsCarryTheirIdsAndShowTheSettings) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Border", 0xc0, UNFOLDED);
  // Of the 16 bits offered, the mask 0xc0 leaves 6 and 7. With the filename and the toggle that
  // makes four elements.
  column.build(1, 0xffff, 0);
  ASSERT_EQ(dialog->getNum(), 4);
  // The ID joins item bit and type bit: 0x40 and 0x08000000 give 0x08000040.
  EXPECT_EQ(dialog->get1Value(2)->getID(), static_cast<int>(0x40 | itemType));
  EXPECT_EQ(dialog->get1Value(3)->getID(), static_cast<int>(0x80 | itemType));
  // The updater ran on the dialog's copies, not on the deleted originals.
  EXPECT_EQ(layout(*dialog), (std::vector<std::string>{"Filename=myFile", "[Border]+",
                                                       "Item 6=v1", "Item 7=v1"}));
  // One run for each item; the toggle has no updater.
  EXPECT_EQ(settings.updates, 2);
}

TEST_F(menuColumnTest, BuildPastTheEndAppendsAndRecordsTheRealStart) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Unit", 0x1, PLAIN);
  // The dialog holds one element, so index 17 lands at 1. The column must record 1, or later calls
  // would work from a place that does not exist.
  column.build(17, 0x1, 0);
  EXPECT_EQ(column.startIndex, 1);
  EXPECT_EQ(indexOf(*dialog, "Item 0=v1"), 1);
}

TEST_F(menuColumnTest, MissingUpdaterIsSkipped) {
  PoXtUpdateFunc* const partial[2] = {updateItem, nullptr};
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Geometry", 0x3, PLAIN);
  // Replaces the array from initColumn before the build. Its second entry, for item 1, is null, so
  // that item keeps the text it was created with.
  column.setUpdateArray(partial);
  column.build(1, 0x3, 0);
  EXPECT_EQ(layout(*dialog),
            (std::vector<std::string>{"Filename=myFile", "Item 0=v1", "Item 1=created"}));
}

TEST_F(menuColumnTest, SetDataRefreshesTheHeldItemsOnly) {
  menuColumn folded, open;
  initColumn(folded, dialog.get(), &settings, "Geometry", 0x3, FOLDED);
  initColumn(open, dialog.get(), &settings, "Border", 0xc, UNFOLDED);
  buildAll({&folded, &open}, 0xf, 0);
  // The build already ran the updaters for the open column, so the count is cleared to measure
  // setData alone.
  settings.updates = 0;
  settings.value = "v2";
  folded.setData(&settings);
  EXPECT_EQ(settings.updates, 0) << "a folded column holds no items to refresh";
  // The pointer is the same as before but what it points to has changed, so setData must refresh
  // without comparing pointers.
  open.setData(&settings);
  EXPECT_EQ(settings.updates, 2);
  EXPECT_EQ(layout(*dialog), (std::vector<std::string>{"Filename=myFile", "[Geometry]",
                                                       "[Border]+", "Item 2=v2", "Item 3=v2"}));
}

TEST_F(menuColumnTest, UnfoldShowsTheCurrentSettings) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Geometry", 0x3, UNFOLDED);
  column.build(1, 0x3, 0);
  // The flag is cleared before the call, in the same order as present uses: first the flag, then
  // fold.
  column.unfolded = 0;
  column.fold(1);
  EXPECT_EQ(layout(*dialog), (std::vector<std::string>{"Filename=myFile", "[Geometry]"}));
  // The toggle stays and still counts.
  EXPECT_EQ(column.numElements, 1);

  settings.value = "in inches";  // a unit change while folded
  column.unfolded = 1;
  // The column held no items while folded, so the new text can only come from updaters run during
  // the unfold.
  column.unfold(1);
  EXPECT_EQ(layout(*dialog), (std::vector<std::string>{"Filename=myFile", "[Geometry]+",
                                                       "Item 0=in inches", "Item 1=in inches"}));
  EXPECT_EQ(column.numElements, 3);
}

TEST_F(menuColumnTest, PresentationsChangeTogglesAndItemsInPlace) {
  menuColumn unit, geometry, border, pen;
  initColumn(unit, dialog.get(), &settings, "Unit", 0x1, PLAIN);
  initColumn(geometry, dialog.get(), &settings, "Geometry", 0x6, FOLDED);
  initColumn(border, dialog.get(), &settings, "Border", 0x18, FOLDED);
  initColumn(pen, dialog.get(), &settings, "Pen", 0x20, PLAIN);
  std::vector<menuColumn*> columns{&unit, &geometry, &border, &pen};
  // The columns start out folded, at 1, 2, 3 and 4, with the buttons after them.
  buildAll(columns, 0x3f, 0);
  appendButtons();

  struct Step {
    Look look;
    std::vector<std::string> want;
  };
  const std::vector<std::string> head{"Filename=myFile", "Item 0=v1"};
  const std::vector<std::string> tail{"Item 5=v1", "* Cancel *", "* Accept *"};
  // Starting from folded, the six steps go through every change from one of the three looks to
  // another. Their order matters, so a new step must be placed with the look before it in mind.
  const Step steps[] = {
      {FLAT, {"Item 1=v1", "Item 2=v1", "Item 3=v1", "Item 4=v1"}},
      {FOLDED, {"[Geometry]", "[Border]"}},
      {UNFOLDED, {"[Geometry]+", "Item 1=v1", "Item 2=v1", "[Border]+", "Item 3=v1", "Item 4=v1"}},
      {FLAT, {"Item 1=v1", "Item 2=v1", "Item 3=v1", "Item 4=v1"}},
      {UNFOLDED, {"[Geometry]+", "Item 1=v1", "Item 2=v1", "[Border]+", "Item 3=v1", "Item 4=v1"}},
      {FOLDED, {"[Geometry]", "[Border]"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.look);
    // Works on the columns as the previous step left them, so an early failure can carry over into
    // later steps.
    present(columns, step.look);
    std::vector<std::string> want = head;
    want.insert(want.end(), step.want.begin(), step.want.end());
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(layout(*dialog), want);
    // The list covers two foldable columns of equal size, so half of it is what one holds: 1
    // folded, 2 flat, 3 unfolded with the toggle.
    int held = static_cast<int>(step.want.size()) / 2;
    EXPECT_EQ(geometry.numElements, held);
    // The filename and the unit item come first, so Geometry starts at 2. When unfolded it holds
    // 3, which puts Border at 5 and Pen at 8.
    EXPECT_EQ(border.startIndex, 2 + held);
    EXPECT_EQ(pen.startIndex, 2 + 2 * held);
    EXPECT_EQ(unit.numElements, 1) << "plain columns never change";
    EXPECT_EQ(pen.numElements, 1);
  }
}

TEST_F(menuColumnTest, PlainColumnIgnoresFoldsAndToggleChanges) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Pen description", 0x3, PLAIN);
  column.build(1, 0x3, 0);
  // With neither toggle flag set, the three calls must leave the items and the count as they are.
  column.fold(1);
  column.changeToggleAspect(1);
  column.unfold(1);
  EXPECT_EQ(layout(*dialog),
            (std::vector<std::string>{"Filename=myFile", "Item 0=v1", "Item 1=v1"}));
  EXPECT_EQ(column.numElements, 2);
}

TEST_F(menuColumnTest, FoldWithoutAToggleKeepsTheItemsReachable) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Border", 0x3, FLAT);
  column.build(1, 0x3, 0);
  // A flat column has no toggle to open it again, so removing its items here would leave the user
  // no way back to them.
  column.fold(1);
  EXPECT_EQ(layout(*dialog),
            (std::vector<std::string>{"Filename=myFile", "Item 0=v1", "Item 1=v1"}));
  EXPECT_EQ(column.numElements, 2);
}

TEST_F(menuColumnTest, UserFoldMovesLaterColumnsWhichStillFindTheirOwnElements) {
  menuColumn geometry, border, pen;
  initColumn(geometry, dialog.get(), &settings, "Geometry", 0x7, FOLDED);
  initColumn(border, dialog.get(), &settings, "Border", 0x18, FOLDED);
  initColumn(pen, dialog.get(), &settings, "Pen", 0x20, PLAIN);
  std::vector<menuColumn*> columns{&geometry, &border, &pen};
  // Folded, each toggle takes one place: Geometry is at 1, Border at 2 and Pen at 3.
  buildAll(columns, 0x3f, 0);
  appendButtons();
  int callbacks = 0;
  // A lambda without captures converts to a plain function pointer, so the counter is passed
  // through the data pointer.
  dialog->addValueChangedCallback(
      [](void* data, PoXtDialog::PoXtDialogDataCB*) { ++*static_cast<int*>(data); }, &callbacks);
  RecordingObserver observer;
  observer.watch(dialog.get());

  // The user opens "Geometry": three items appear under its toggle.
  dialog->valueChangedByUser(indexOf(*dialog, "[Geometry]"));
  EXPECT_EQ(callbacks, 0) << "a fold toggle runs no value-changed callback";
  EXPECT_EQ(geometry.unfolded, 1);
  EXPECT_EQ(layout(*dialog),
            (std::vector<std::string>{"Filename=myFile", "[Geometry]+", "Item 0=v1", "Item 1=v1",
                                      "Item 2=v1", "[Border]", "Item 5=v1", "* Cancel *",
                                      "* Accept *"}));
  // The new items are inserted, filled in by their updaters, and the toggle
  // shows that it is open.
  EXPECT_EQ(observer.take(), (std::vector<std::string>{"inserted 2 3", "changed 2", "changed 3",
                                                       "changed 4", "changed 1"}));
  EXPECT_EQ(geometry.startIndex, 1);
  // Geometry now holds its toggle and three items from index 1, so Border moves from 2 to 5 and
  // Pen from 3 to 6, without a call to either column.
  EXPECT_EQ(border.startIndex, 5);
  EXPECT_EQ(pen.startIndex, 6);

  // The owner's stale idea of where "Border" is must not matter.
  border.destroy(2);
  EXPECT_EQ(indexOf(*dialog, "[Border]"), -1);
  EXPECT_EQ(indexOf(*dialog, "Item 2=v1"), 4) << "Geometry's items stay";
  // The start is the real place and not the 2 passed in, and it is kept after the elements are
  // gone so that the next build can use it.
  EXPECT_EQ(border.startIndex, 5);
  setLook(border, UNFOLDED);
  // Offered 0x18 without the hidden 0x10 leaves 0x08, so item 3 alone follows the toggle. The
  // column takes indices 5 and 6 and pushes Pen to 7.
  border.build(border.startIndex, 0x18, 0x10);
  EXPECT_EQ(layout(*dialog),
            (std::vector<std::string>{"Filename=myFile", "[Geometry]+", "Item 0=v1", "Item 1=v1",
                                      "Item 2=v1", "[Border]+", "Item 3=v1", "Item 5=v1",
                                      "* Cancel *", "* Accept *"}));

  settings.value = "v2";
  pen.startIndex = 2;  // stale again
  pen.setData(&settings);
  // Found at 7 although startIndex said 2, where "Item 0" stands.
  EXPECT_EQ(indexOf(*dialog, "Item 5=v2"), 7);
  EXPECT_EQ(indexOf(*dialog, "Item 0=v1"), 2) << "only the pen column refreshed";

  // The user folds "Geometry" again; the later columns move back up.
  dialog->valueChangedByUser(indexOf(*dialog, "[Geometry]+"));
  EXPECT_EQ(geometry.unfolded, 0);
  // The three items under Geometry are gone, so Border returns to 2. It still holds its toggle and
  // item 3, which puts Pen at 4.
  EXPECT_EQ(border.startIndex, 2);
  EXPECT_EQ(pen.startIndex, 4);
  border.unfolded = 0;
  border.fold(6);  // stale: where it was while Geometry was open
  EXPECT_EQ(layout(*dialog),
            (std::vector<std::string>{"Filename=myFile", "[Geometry]", "[Border]", "Item 5=v2",
                                      "* Cancel *", "* Accept *"}));
  // Covers the second press too: neither opening nor closing the toggle ran the callback.
  EXPECT_EQ(callbacks, 0);
}

TEST_F(menuColumnTest, FilterChangeAfterAUserFoldRebuildsInPlace) {
  menuColumn geometry, border, pen;
  initColumn(geometry, dialog.get(), &settings, "Geometry", 0x7, FOLDED);
  initColumn(border, dialog.get(), &settings, "Border", 0x18, FOLDED);
  initColumn(pen, dialog.get(), &settings, "Pen", 0x20, PLAIN);
  std::vector<menuColumn*> columns{&geometry, &border, &pen};
  buildAll(columns, 0x3f, 0);
  appendButtons();
  dialog->valueChangedByUser(indexOf(*dialog, "[Border]"));
  // Border starts at 2 and holds its toggle and two items, so Pen follows at 5.
  EXPECT_EQ(pen.startIndex, 5);

  // A new filter withdraws item 1: every column is rebuilt from index 1,
  // each with the look it has now (Border stays open).
  buildAll(columns, 0x3f, 0x2);
  EXPECT_EQ(layout(*dialog),
            (std::vector<std::string>{"Filename=myFile", "[Geometry]", "[Border]+", "Item 3=v1",
                                      "Item 4=v1", "Item 5=v1", "* Cancel *", "* Accept *"}));
  // Geometry is folded, so withdrawing item 1 changes nothing on screen and Border keeps its
  // place.
  EXPECT_EQ(border.startIndex, 2);
  EXPECT_EQ(pen.startIndex, 5);
}

TEST_F(menuColumnTest, EmptyColumnsTakeTheirPlaceAfterTheColumnBefore) {
  menuColumn geometry, orientation, border;
  initColumn(geometry, dialog.get(), &settings, "Geometry", 0x3, FOLDED);
  initColumn(orientation, dialog.get(), &settings, "Orientation", 0x4, PLAIN);
  initColumn(border, dialog.get(), &settings, "Border", 0x18, FOLDED);
  // Bit 2 is both shown and hidden, and hidden wins. The column is plain, so without its item it
  // has not even a toggle.
  buildAll({&geometry, &orientation, &border}, 0x1f, 0x4);  // orientation withdrawn
  EXPECT_EQ(orientation.numElements, 0);
  dialog->valueChangedByUser(indexOf(*dialog, "[Geometry]"));
  EXPECT_EQ(orientation.startIndex, 4) << "where the unfolded Geometry ends";
  // The empty column and the next one share index 4, so a start alone does not say which comes
  // first.
  EXPECT_EQ(border.startIndex, 4);
  // Offered again, it lands between the two.
  orientation.build(orientation.startIndex, 0x4, 0);
  EXPECT_EQ(indexOf(*dialog, "Item 2=v1"), 4);
  // The item went in at the shared index 4 and pushed Border to 5; the other order would have put
  // Orientation after Border.
  EXPECT_EQ(indexOf(*dialog, "[Border]"), 5);
}

TEST_F(menuColumnTest, BuildWhileHoldingElementsRebuildsInPlace) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Geometry", 0x3, UNFOLDED);
  column.build(1, 0x3, 0);
  appendButtons();
  // No destroy comes first, so build itself must take out the old elements; otherwise the toggle
  // and item 0 would appear twice.
  column.build(1, 0x1, 0);
  EXPECT_EQ(layout(*dialog), (std::vector<std::string>{"Filename=myFile", "[Geometry]+",
                                                       "Item 0=v1", "* Cancel *", "* Accept *"}));
  // The toggle and item 0; the old count of 3 must not be added to.
  EXPECT_EQ(column.numElements, 2);
}

TEST_F(menuColumnTest, CountStaysTrueWhenSomeoneElseRemovesAnElement) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Geometry", 0x3, UNFOLDED);
  column.build(1, 0x3, 0);
  // The key stands for the element itself, whereas its index changes when something is inserted or
  // removed before it.
  unsigned long toggleKey = dialog->getElementKey(1);
  EXPECT_TRUE(column.ownsToggleKey(toggleKey));
  // Removed straight through the dialog, without a call to the column, which must still lower its
  // count from 3 to 2.
  dialog->delete1Value(indexOf(*dialog, "Item 0=v1"));
  EXPECT_EQ(column.numElements, 2);
  dialog->delete1Value(indexOf(*dialog, "[Geometry]+"));
  EXPECT_EQ(column.numElements, 1);
  // Once its toggle is gone the column must give up the key as well.
  EXPECT_FALSE(column.ownsToggleKey(toggleKey));
}

TEST_F(menuColumnTest, ColumnOutlivesItsDialog) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Geometry", 0x3, FOLDED);
  column.build(1, 0x3, 0);
  dialog.reset();
  EXPECT_EQ(column.getDialog(), nullptr);
  EXPECT_EQ(column.numElements, 0);
  // Without a dialog, this and the four calls that follow must change nothing, and none may go
  // through the old pointer.
  column.build(1, 0x3, 0);
  column.unfold(1);
  column.setData(&settings);
  column.toggleByUser();
  column.destroy(1);
  EXPECT_EQ(column.numElements, 0);
}

TEST_F(menuColumnTest, DialogOutlivesItsColumn) {
  auto column = std::make_unique<menuColumn>();
  initColumn(*column, dialog.get(), &settings, "Geometry", 0x3, FOLDED);
  column->build(1, 0x3, 0);
  // Going away does not take the column's elements out of the dialog, so the toggle is left
  // without anyone to answer it.
  column.reset();
  // The toggle stays behind, pressed by a user: nothing to fold, no crash.
  int toggle = indexOf(*dialog, "[Geometry]");
  dialog->valueChangedByUser(toggle);
  EXPECT_EQ(layout(*dialog), (std::vector<std::string>{"Filename=myFile", "[Geometry]"}));
}

TEST_F(menuColumnTest, MovingToAnotherDialogLeavesNothingBehind) {
  menuColumn column;
  initColumn(column, dialog.get(), &settings, "Geometry", 0x3, UNFOLDED);
  column.build(1, 0x3, 0);
  PoXtDialog other;
  // Moving first takes the toggle and both items out of the old dialog. The look, the arrays and
  // the data stay, so the column can be built again at once.
  column.setDialog(&other);
  EXPECT_EQ(layout(*dialog), std::vector<std::string>{"Filename=myFile"});
  EXPECT_EQ(column.numElements, 0);
  // The new dialog is empty, so the column starts at index 0.
  column.build(0, 0x3, 0);
  EXPECT_EQ(layout(other), (std::vector<std::string>{"[Geometry]+", "Item 0=v1", "Item 1=v1"}));
  // The first dialog no longer sends its toggles to this column.
  PoXtFoldToggleData stray("Geometry", 0);
  dialog->insert1Value(1, &stray);
  dialog->valueChangedByUser(1);
  // A press that reached the column would have folded it and set this to 0.
  EXPECT_EQ(column.unfolded, 1);
}

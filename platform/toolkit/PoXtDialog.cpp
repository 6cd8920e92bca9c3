// PoXtDialog: the element copies of a dialog, its callbacks, observers, columns and registry.
#include "toolkit/PoXtDialog.h"

#include <algorithm>
#include <cstring>

#include "toolkit/menuColumn.h"

namespace {

// Keeps a dialog's elements as copies it owns, in order, and passes changes on to observers,
// columns and callbacks. Inserting and deleting alter the list first, then bring the columns'
// starts up to date, then notify observers and last request a resize if that is turned on. A
// user's change enters through valueChangedByUser, which runs the callbacks or, for a fold toggle,
// flips its column. Keys identify elements while indices shift, and a static list of live dialogs
// serves the lookups.
struct CreatedHook {
  PoXtDialog::PoXtDialogCreatedCB* function = nullptr;
  void* data = nullptr;
};

CreatedHook& createdHook() {
  static CreatedHook hook;
  return hook;
}

}  // namespace

std::vector<PoXtDialog*>& PoXtDialog::liveDialogs() {
  static std::vector<PoXtDialog*> dialogs;
  return dialogs;
}

PoXtDialog::PoXtDialog(HWND parent, const char* name, int buildInsideParent, int count,
                       PoXtElementData* const* initial)
    : SoWinComponent(parent, name, buildInsideParent, 1) {
  // Not built inside a parent, the component part made a top-level shell,
  // which is then the dialog's window; inside a parent the dialog is a child
  // window of it.
  HWND window = getShellWidget();
  if (!isTopLevelShell()) window = ownWindow = new PoXtWindow(parent, false, this);
  setBaseWidget(window);
  registerWidget(window);
  liveDialogs().push_back(this);
  if (name) setTitle(name);
  insertNValues(0, count, initial);
  // Run last, so the hook meets a dialog already titled, listed and filled. Observers it adds hear
  // nothing of the initial elements.
  const CreatedHook& hook = createdHook();
  if (hook.function) hook.function(hook.data, this);
}

PoXtDialog::~PoXtDialog() {
  // Tells a valueChangedByUser still running further up the stack that its dialog is gone.
  if (destroyedFlag) *destroyedFlag = true;
  // Observers hear of the end while the elements and columns can still be read.
  notify([this](PoXtDialogObserver* observer) { observer->dialogDestroyed(this); });
  for (menuColumn* column : columns) column->forgetDialog();
  columns.clear();
  for (PoXtElementData* element : elements) delete element;
  elements.clear();
  std::erase(liveDialogs(), this);
  delete ownWindow;
}

template <class F> void PoXtDialog::notify(F f) {
  // Observers may add or remove observers during the loop: the copy keeps the iteration valid, the
  // search skips those removed meanwhile, and new ones wait for the next notice. The dialog itself
  // must outlive the loop.
  const std::vector<PoXtDialogObserver*> snapshot = observers;
  for (PoXtDialogObserver* observer : snapshot)
    if (std::find(observers.begin(), observers.end(), observer) != observers.end()) f(observer);
}

void PoXtDialog::resized() {
  if (resizeByElements)
    notify([this](PoXtDialogObserver* observer) { observer->resizeRequested(this); });
}

void PoXtDialog::insert1Value(int index, const PoXtElementData* element) {
  insertNValues(index, 1, &element);
}

void PoXtDialog::insertNValues(int index, int count, const PoXtElementData* const* given) {
  if (count <= 0 || !given) return;
  // With three elements, index 10 becomes 3 and appends, and -2 becomes 0.
  index = std::clamp(index, 0, getNum());
  std::vector<PoXtElementData*> copies;
  for (int i = 0; i < count; ++i) {
    if (!given[i]) continue;  // nothing to show for a missing element
    // The caller keeps its own element; the copy belongs to the dialog and gets a fresh key, even
    // when the original had one.
    PoXtElementData* element = given[i]->copy();
    element->owner = this;
    element->key = nextKey++;
    copies.push_back(element);
  }
  if (copies.empty()) return;
  elements.insert(elements.begin() + index, copies.begin(), copies.end());
  // Before the notice, so that observers find the column starts already matching the new list.
  syncColumnStarts();
  // Null entries were skipped, so this can be less than count.
  int inserted = static_cast<int>(copies.size());
  notify([&](PoXtDialogObserver* observer) { observer->elementsInserted(this, index, inserted); });
  resized();
}

void PoXtDialog::deleteNValues(int index, int count) {
  if (count <= 0) return;
  // Only the part of [index, index + count) that exists is removed.
  long first = std::max(index, 0);
  // With five elements, index -2 and count 4 give first 0 and last 2, so elements 0 and 1 go;
  // index 3 and count 10 remove elements 3 and 4.
  long last = std::min(static_cast<long>(index) + count, static_cast<long>(getNum()));
  if (first >= last) return;
  // Taken out of the list before being deleted, so that the list never holds a dangling pointer.
  std::vector<PoXtElementData*> removed(elements.begin() + first, elements.begin() + last);
  elements.erase(elements.begin() + first, elements.begin() + last);
  std::vector<unsigned long> keys;
  for (PoXtElementData* element : removed) {
    keys.push_back(element->key);
    delete element;
  }
  // Columns forget what left the dialog, whoever removed it, so that their
  // element counts stay true.
  const std::vector<menuColumn*> held = columns;
  // Columns are told by key, since the indices have already shifted; looping over a copy keeps the
  // iteration valid if the column list changes meanwhile.
  for (menuColumn* column : held) column->forgetKeys(keys.data(), static_cast<int>(keys.size()));
  syncColumnStarts();
  int removedCount = static_cast<int>(last - first);
  int at = static_cast<int>(first);
  notify([&](PoXtDialogObserver* observer) { observer->elementsRemoved(this, at, removedCount); });
  resized();
}

PoXtElementData* PoXtDialog::get1Value(int index) const {
  if (index < 0 || index >= getNum()) return nullptr;
  return elements[index];
}

void PoXtDialog::addValueChangedCallback(PoXtDialogCB* function, void* data) {
  // The same function and data may be added more than once; the id tells the entries apart.
  if (function) callbacks.push_back({function, data, nextCallbackId++});
}

void PoXtDialog::removeValueChangedCallback(PoXtDialogCB* function, void* data) {
  auto found = std::find_if(callbacks.begin(), callbacks.end(), [&](const Callback& callback) {
    return callback.function == function && callback.data == data;
  });
  // Removes one entry, the earliest match, so a pair added twice needs two removals.
  if (found != callbacks.end()) callbacks.erase(found);
}

void PoXtDialog::valueChangedByUser(int index) {
  PoXtElementData* element = get1Value(index);
  if (!element) return;
  // A fold toggle belongs to a column, so it folds or unfolds there and never reaches the
  // callbacks.
  if (element->getKind() == PoXtElementData::FOLD_TOGGLE) {
    for (menuColumn* column : columns) {
      if (column->ownsToggleKey(element->key)) {
        column->toggleByUser();
        break;
      }
    }
    syncColumnStarts();
    return;
  }
  // The callbacks may add or remove callbacks, change the elements, or even
  // destroy the dialog: run those present now, skipping any removed meanwhile.
  const std::vector<Callback> snapshot = callbacks;
  bool destroyed = false;
  // Calls can nest when a callback triggers another change. Each call puts its own flag in place
  // and keeps the outer one, so that destruction can be reported to every level.
  bool* outerFlag = destroyedFlag;
  destroyedFlag = &destroyed;
  for (const Callback& callback : snapshot) {
    // Compared by id, so a pair removed and added again during the loop counts as new and is not
    // run this time.
    bool present = std::any_of(callbacks.begin(), callbacks.end(),
                               [&](const Callback& c) { return c.id == callback.id; });
    if (!present) continue;
    PoXtDialogDataCB record{this, index};
    callback.function(callback.data, &record);
    if (destroyed) {
      // From here no member may be touched, not even to restore destroyedFlag; the outer call
      // learns of it through its own local flag.
      if (outerFlag) *outerFlag = true;
      return;
    }
  }
  destroyedFlag = outerFlag;
}

void PoXtDialog::windowResizeByXtElement(int flag) {
  resizeByElements = flag != 0;
  // Turning the flag on asks for a resize at once; turning it off asks for none.
  resized();
}

void PoXtDialog::show() { SoWinComponent::show(); }

void PoXtDialog::hide() { SoWinComponent::hide(); }

// Every path that shows or hides the window ends here: show, hide, the
// user's close control, or a monitor acting on the window it took over.
void PoXtDialog::baseWidgetVisibilityChanged(bool visible) {
  notify([&](PoXtDialogObserver* observer) { observer->visibilityChanged(this, visible); });
}

void PoXtDialog::titleChanged() {
  notify([this](PoXtDialogObserver* observer) { observer->titleChanged(this); });
}

PoXtDialog* PoXtDialog::fromWindow(HWND window) {
  if (!window) return nullptr;
  for (PoXtDialog* dialog : liveDialogs())
    if (dialog->getBaseWidget() == window) return dialog;
  return nullptr;
}

std::vector<PoXtDialog*> PoXtDialog::getTopLevelDialogs() {
  std::vector<PoXtDialog*> topLevel;
  for (PoXtDialog* dialog : liveDialogs()) {
    HWND window = dialog->getBaseWidget();
    // Dialogs built as child windows are left out.
    if (window && window->isTopLevel()) topLevel.push_back(dialog);
  }
  return topLevel;
}

PoXtDialog* PoXtDialog::findDialog(const char* title) {
  if (!title) return nullptr;
  // The match is exact, case included, and among equal titles the dialog created first wins.
  for (PoXtDialog* dialog : getTopLevelDialogs())
    if (std::strcmp(dialog->getTitle(), title) == 0) return dialog;
  return nullptr;
}

void PoXtDialog::addObserver(PoXtDialogObserver* observer) {
  if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
    observers.push_back(observer);
}

void PoXtDialog::removeObserver(PoXtDialogObserver* observer) { std::erase(observers, observer); }

void PoXtDialog::setDialogCreatedCallback(PoXtDialogCreatedCB* function, void* data) {
  // There is one hook for the whole program: a new one replaces the old, and a null function turns
  // it off.
  createdHook() = {function, data};
}

unsigned long PoXtDialog::getElementKey(int index) const {
  PoXtElementData* element = get1Value(index);
  return element ? element->key : 0;
}

int PoXtDialog::findElementKey(unsigned long key) const {
  // getElementKey gives 0 for a missing element, so its result can be passed here unchecked and
  // yields -1.
  if (key == 0) return -1;
  for (int i = 0; i < getNum(); ++i)
    if (elements[i]->key == key) return i;
  return -1;
}

void PoXtDialog::registerColumn(menuColumn* column) {
  // Registration order matters: syncColumnStarts takes it as the columns' order in the dialog.
  if (column && std::find(columns.begin(), columns.end(), column) == columns.end())
    columns.push_back(column);
}

void PoXtDialog::unregisterColumn(menuColumn* column) { std::erase(columns, column); }

void PoXtDialog::elementChanged(PoXtElementData* element) {
  auto found = std::find(elements.begin(), elements.end(), element);
  // An element that is not in the list has no index to report, so its change is ignored.
  if (found == elements.end()) return;
  int index = static_cast<int>(found - elements.begin());
  notify([&](PoXtDialogObserver* observer) { observer->elementChanged(this, index); });
  resized();
}

// Columns lie in the dialog in their order: a column holding elements is
// where its first element is; an empty one starts where the previous ends.
void PoXtDialog::syncColumnStarts() {
  // Goes from first to last because each empty column relies on the start just set for the one
  // before: if column 0 starts at 2 with 3 elements, an empty column 1 gets 5. An empty first
  // column keeps its start.
  for (size_t i = 0; i < columns.size(); ++i) {
    menuColumn* column = columns[i];
    int whenEmpty = column->startIndex;
    if (i > 0) whenEmpty = columns[i - 1]->startIndex + columns[i - 1]->numElements;
    column->syncStartIndex(whenEmpty);
  }
}

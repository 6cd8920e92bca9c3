// menuColumn: builds, folds and refreshes a column's elements, found by their keys in the dialog.
#include "toolkit/menuColumn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtFoldToggleData.h"

namespace {

// Item bits are handed to the creation functions as an int, 1 << k.
constexpr int maxItemBits = 31;

}  // namespace

// What the column holds in the dialog, by key: the toggle (0 when not held)
// and the item elements with their item bits, top to bottom. The helpers
// work on the column they are given.
struct menuColumn::Impl {
  struct Item {
    unsigned long key;
    int bit;
  };
  std::string toggleName;
  unsigned long toggleKey = 0;
  std::vector<Item> items;
  unsigned long shown = 0;
  unsigned long hidden = 0;

  int held() const { return (toggleKey ? 1 : 0) + static_cast<int>(items.size()); }

  static bool isFoldable(const menuColumn& column) {
    return column.toggleShown || column.toggleHidden;
  }

  // Where the column really starts: the index of its first element, or, when
  // it holds none, start brought within the dialog. Whatever lies before the
  // column may have moved since startIndex was written, so the keys decide.
  static int realStart(const menuColumn& column, int start) {
    const PoXtDialog* dialog = column.dialog;
    const Impl& impl = *column.impl;
    int first = -1;
    auto consider = [&](unsigned long key) {
      int index = dialog->findElementKey(key);
      if (index >= 0 && (first < 0 || index < first)) first = index;
    };
    if (impl.toggleKey) consider(impl.toggleKey);
    for (const Item& item : impl.items) consider(item.key);
    return first >= 0 ? first : std::clamp(start, 0, dialog->getNum());
  }

  static void insertToggle(menuColumn& column, int at) {
    PoXtFoldToggleData toggle(column.impl->toggleName.c_str(), column.unfolded);
    column.dialog->insert1Value(at, &toggle);
    column.impl->toggleKey = column.dialog->getElementKey(at);
    column.numElements = column.impl->held();
  }

  // Creates the offered items afresh, hands copies to the dialog at index at,
  // and runs their updaters on the dialog's copies, so that they show the
  // current settings.
  static void insertItems(menuColumn& column, int at) {
    if (!column.creationArray) return;
    Impl& impl = *column.impl;
    unsigned long offered = impl.shown & ~impl.hidden & column.itemMask;
    std::vector<PoXtElementData*> created;
    std::vector<int> bits;
    for (int k = 0; k < maxItemBits; ++k) {
      if (!(offered & (1ul << k)) || !column.creationArray[k]) continue;
      PoXtElementData* element = column.creationArray[k](1 << k, column.idType);
      if (!element) continue;
      created.push_back(element);
      bits.push_back(k);
    }
    if (created.empty()) return;
    column.dialog->insertNValues(at, static_cast<int>(created.size()), created.data());
    for (PoXtElementData* element : created) delete element;
    std::vector<Item> inserted;
    for (size_t i = 0; i < bits.size(); ++i)
      inserted.push_back({column.dialog->getElementKey(at + static_cast<int>(i)), bits[i]});
    impl.items.insert(impl.items.end(), inserted.begin(), inserted.end());
    column.numElements = impl.held();
    runUpdaters(column, inserted);
  }

  static void runUpdaters(menuColumn& column, const std::vector<Item>& items) {
    if (!column.updateArray) return;
    // Looked up by key each time: an updater may change the dialog.
    for (const Item& item : items) {
      if (!column.dialog) return;
      PoXtUpdateFunc* update = column.updateArray[item.bit];
      PoXtElementData* element = column.dialog->get1Value(column.dialog->findElementKey(item.key));
      if (update && element) update(column.data, element);
    }
  }

  // Takes the elements with these keys out of the dialog, a run of
  // consecutive ones at a time. The dialog reports each removal back through
  // forgetKeys, which keeps the column's record and numElements true.
  static void removeKeys(menuColumn& column, const std::vector<unsigned long>& keys) {
    std::vector<int> indexes;
    for (unsigned long key : keys) {
      int index = column.dialog->findElementKey(key);
      if (index >= 0) indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    // From the bottom up, so that the indexes above stay valid.
    int end = static_cast<int>(indexes.size());
    while (end > 0) {
      int begin = end - 1;
      while (begin > 0 && indexes[begin - 1] == indexes[begin] - 1) --begin;
      column.dialog->deleteNValues(indexes[begin], end - begin);
      end = begin;
    }
  }

  static void removeItems(menuColumn& column) {
    std::vector<unsigned long> keys;
    for (const Item& item : column.impl->items) keys.push_back(item.key);
    removeKeys(column, keys);
  }

  static void removeAll(menuColumn& column) {
    std::vector<unsigned long> keys;
    if (column.impl->toggleKey) keys.push_back(column.impl->toggleKey);
    for (const Item& item : column.impl->items) keys.push_back(item.key);
    removeKeys(column, keys);
  }

  // The toggle shows the column's unfolded flag.
  static void showToggleState(menuColumn& column) {
    if (!column.dialog || !column.impl->toggleKey) return;
    int index = column.dialog->findElementKey(column.impl->toggleKey);
    if (PoXtElementData* element = column.dialog->get1Value(index))
      static_cast<PoXtFoldToggleData*>(element)->setUnfolded(column.unfolded);
  }
};

menuColumn::menuColumn() : impl(new Impl) {}

menuColumn::~menuColumn() {
  if (dialog) dialog->unregisterColumn(this);
  delete impl;
}

void menuColumn::setDialog(PoXtDialog* newDialog) {
  if (newDialog == dialog) return;
  if (dialog) {
    // Left in the old dialog, the elements would be in no column's care.
    destroy(startIndex);
    dialog->unregisterColumn(this);
  }
  forgetDialog();
  dialog = newDialog;
  if (dialog) dialog->registerColumn(this);
}

void menuColumn::forgetDialog() {
  dialog = nullptr;
  impl->toggleKey = 0;
  impl->items.clear();
  numElements = 0;
}

void menuColumn::forgetKeys(const unsigned long* keys, int count) {
  for (int i = 0; i < count; ++i) {
    if (keys[i] == impl->toggleKey) impl->toggleKey = 0;
    std::erase_if(impl->items, [&](const Impl::Item& item) { return item.key == keys[i]; });
  }
  numElements = impl->held();
}

void menuColumn::setData(void* newData) {
  data = newData;
  if (dialog) Impl::runUpdaters(*this, impl->items);
}

void menuColumn::setToggleName(const char* name) { impl->toggleName = name ? name : ""; }

const char* menuColumn::getToggleName() const { return impl->toggleName.c_str(); }

void menuColumn::build(int start, unsigned long shown, unsigned long hidden) {
  impl->shown = shown;
  impl->hidden = hidden;
  built = 1;
  if (!dialog) {
    startIndex = start;
    return;
  }
  // A column built again while it still holds elements is rebuilt in place.
  int at = Impl::realStart(*this, start);
  Impl::removeAll(*this);
  at = std::clamp(at, 0, dialog->getNum());
  startIndex = at;
  if (toggleShown) Impl::insertToggle(*this, at);
  if (!Impl::isFoldable(*this) || toggleHidden || unfolded)
    Impl::insertItems(*this, at + (impl->toggleKey ? 1 : 0));
  numElements = impl->held();
  syncStartIndex(at);
}

void menuColumn::destroy(int start) {
  if (!dialog) {
    startIndex = start;
    return;
  }
  int at = Impl::realStart(*this, start);
  Impl::removeAll(*this);
  numElements = impl->held();
  startIndex = at;
}

void menuColumn::fold(int start) {
  if (!dialog) {
    startIndex = start;
    return;
  }
  int at = Impl::realStart(*this, start);
  startIndex = at;
  // Without a toggle in the dialog the items would be out of reach: keep them.
  if (!impl->toggleKey) return;
  Impl::removeItems(*this);
  Impl::showToggleState(*this);
  syncStartIndex(at);
}

void menuColumn::unfold(int start) {
  if (!dialog) {
    startIndex = start;
    return;
  }
  int at = Impl::realStart(*this, start);
  startIndex = at;
  if (!Impl::isFoldable(*this)) return;
  if (impl->items.empty()) {
    int toggle = dialog->findElementKey(impl->toggleKey);
    Impl::insertItems(*this, toggle >= 0 ? toggle + 1 : at);
  }
  Impl::showToggleState(*this);
  syncStartIndex(at);
}

void menuColumn::changeToggleAspect(int start) {
  if (!dialog) {
    startIndex = start;
    return;
  }
  int at = Impl::realStart(*this, start);
  startIndex = at;
  if (toggleShown && !impl->toggleKey)
    Impl::insertToggle(*this, at);
  else if (!toggleShown && impl->toggleKey)
    Impl::removeKeys(*this, {impl->toggleKey});
  Impl::showToggleState(*this);
  syncStartIndex(at);
}

void menuColumn::toggleByUser() {
  if (!dialog || !impl->toggleKey) return;
  unfolded = !unfolded;
  int at = Impl::realStart(*this, startIndex);
  if (unfolded)
    unfold(at);
  else
    fold(at);
}

bool menuColumn::ownsToggleKey(unsigned long key) const {
  return key != 0 && key == impl->toggleKey;
}

void menuColumn::syncStartIndex(int positionWhenEmpty) {
  startIndex = dialog && impl->held() > 0 ? Impl::realStart(*this, positionWhenEmpty)
                                          : positionWhenEmpty;
}

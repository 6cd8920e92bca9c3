// menuColumn: a run of consecutive dialog elements, optionally under a fold toggle.
#pragma once

class PoXtDialog;
class PoXtElementData;

// Creates the element of item bit k: called with (1 << k, idType).
typedef PoXtElementData* PoXtCreationFunc(int itemMask, unsigned long idType);
// Shows the current value in an element: called with (data, element).
typedef void PoXtUpdateFunc(void* data, PoXtElementData* element);

// The owner of a column writes startIndex before each call that names a
// position. The column also keeps the stable keys of the elements it holds,
// so it finds them even when something before it has moved them (a user
// fold of an earlier column): its operations use the real position of its
// elements and correct startIndex to it, and the dialog corrects the
// startIndex of every column after each insertion or removal.
//
// build(start, shown, hidden) creates, for each bit k of shown & ~hidden &
// itemMask, element k with the creation array, inserts them from start (after
// the toggle when the toggle is shown), runs update k with (data, element) on
// each and sets numElements and built. A folded column holds only its toggle.
// Folding forgets the item elements; unfolding creates them again and runs
// their updaters, so they show the current settings.
class menuColumn {
public:
  menuColumn();
  ~menuColumn();
  menuColumn(const menuColumn&) = delete;
  menuColumn& operator=(const menuColumn&) = delete;

  void setDialog(PoXtDialog* dialog);
  PoXtDialog* getDialog() const { return dialog; }
  // Stores data and runs the updaters of the item elements held.
  void setData(void* data);
  void setToggleName(const char* name);
  const char* getToggleName() const;
  void setCreationArray(PoXtCreationFunc* const* array) { creationArray = array; }
  void setUpdateArray(PoXtUpdateFunc* const* array) { updateArray = array; }

  void build(int start, unsigned long shown, unsigned long hidden);
  void destroy(int start);
  void fold(int start);
  void unfold(int start);
  // Shows or removes the toggle as toggleShown and toggleHidden now say.
  void changeToggleAspect(int start);

  // The user pressed the column's toggle: fold or unfold in place.
  void toggleByUser();
  // True when the dialog element with this key is this column's toggle.
  bool ownsToggleKey(unsigned long key) const;
  // Sets startIndex to the real position of the column's first element
  // (or, for an empty column, to the position given).
  void syncStartIndex(int positionWhenEmpty);

  int toggleShown = 0;
  int toggleHidden = 0;
  int unfolded = 0;
  int built = 0;
  unsigned long itemMask = 0;
  int numElements = 0;
  int startIndex = 0;
  unsigned long idType = 0;

private:
  friend class PoXtDialog;
  // The dialog's reports: it is being destroyed; these elements left it.
  void forgetDialog();
  void forgetKeys(const unsigned long* keys, int count);

  struct Impl;
  Impl* impl;
  PoXtDialog* dialog = nullptr;
  void* data = nullptr;
  PoXtCreationFunc* const* creationArray = nullptr;
  PoXtUpdateFunc* const* updateArray = nullptr;
};

// The index of the bit set in a one-bit value (the lowest, if more are set);
// -1 for 0.
int getOffsetBit(unsigned long value);

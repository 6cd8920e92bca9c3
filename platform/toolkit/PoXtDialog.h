// PoXtDialog: a window that lists elements top to bottom and reports user edits.
#pragma once

#include <vector>

#include "toolkit/PoXtElementData.h"
#include "toolkit/SoWinComponent.h"

class PoXtDialog;
class menuColumn;

// What a view of a dialog is told. Indexes are those of the dialog after the
// change (for a removal: where the removed elements were).
class PoXtDialogObserver {
public:
  virtual ~PoXtDialogObserver() = default;
  virtual void elementsInserted(PoXtDialog* dialog, int index, int count) = 0;
  virtual void elementsRemoved(PoXtDialog* dialog, int index, int count) = 0;
  virtual void elementChanged(PoXtDialog* dialog, int index) = 0;
  virtual void visibilityChanged(PoXtDialog* dialog, bool visible) = 0;
  virtual void titleChanged(PoXtDialog* dialog) = 0;
  virtual void resizeRequested(PoXtDialog* dialog) = 0;
  // The dialog is going away; the observer must forget it.
  virtual void dialogDestroyed(PoXtDialog* dialog) = 0;
};

// The dialog holds its own copies of the elements given to it. An index at or
// past the end appends. A user edit, whoever makes it (a view, a program, a
// test), changes the dialog's copy through the element's own setters and then
// calls valueChangedByUser, which runs every value-changed callback in the
// order added with the record (dialog, index).
class PoXtDialog : public SoWinComponent {
public:
  struct PoXtDialogDataCB {
    PoXtDialog* dialog;
    int index;
  };
  typedef void PoXtDialogCB(void* data, PoXtDialogDataCB* record);

  PoXtDialog(HWND parent = nullptr, const char* name = nullptr, int buildInsideParent = 1,
             int count = 0, PoXtElementData* const* elements = nullptr);
  ~PoXtDialog() override;

  void insert1Value(int index, const PoXtElementData* element);
  void insertNValues(int index, int count, const PoXtElementData* const* elements);
  void delete1Value(int index) { deleteNValues(index, 1); }
  void deleteNValues(int index, int count);

  int getNum() const { return static_cast<int>(elements.size()); }
  // The dialog's own copy at index, or nullptr when there is none.
  PoXtElementData* get1Value(int index) const;
  // All copies, getNum() of them, top to bottom.
  PoXtElementData* const* getValues() const { return elements.data(); }

  void addValueChangedCallback(PoXtDialogCB* function, void* data = nullptr);
  void removeValueChangedCallback(PoXtDialogCB* function, void* data = nullptr);

  // The one entry point of a user edit on element index (see the class note).
  // A fold toggle folds or unfolds its column instead and runs no callback.
  void valueChangedByUser(int index);

  // 1: the window takes the size its elements need, now and after each change.
  void windowResizeByXtElement(int flag);
  int isResizedByXtElement() const { return resizeByElements; }

  void show() override;
  void hide() override;

  // The dialog whose window is given, or nullptr.
  static PoXtDialog* fromWindow(HWND window);
  // Live dialogs in top-level windows, oldest first.
  static std::vector<PoXtDialog*> getTopLevelDialogs();
  // The oldest live top-level dialog with this title, or nullptr.
  static PoXtDialog* findDialog(const char* title);

  void addObserver(PoXtDialogObserver* observer);
  void removeObserver(PoXtDialogObserver* observer);
  // Told of every dialog made from now on (a view opens a window for each).
  typedef void PoXtDialogCreatedCB(void* data, PoXtDialog* dialog);
  static void setDialogCreatedCallback(PoXtDialogCreatedCB* function, void* data);

  // Stable names of the copies: a column finds its elements by them however
  // the elements before it moved.
  unsigned long getElementKey(int index) const;
  int findElementKey(unsigned long key) const;

  // Columns on this dialog, in their order; menuColumn registers itself.
  void registerColumn(menuColumn* column);
  void unregisterColumn(menuColumn* column);

protected:
  void titleChanged() override;
  void baseWidgetVisibilityChanged(bool visible) override;

private:
  friend class PoXtElementData;
  void elementChanged(PoXtElementData* element);
  void syncColumnStarts();
  // Runs f(observer) for each observer, skipping one removed meanwhile.
  template <class F> void notify(F f);
  void resized();
  static std::vector<PoXtDialog*>& liveDialogs();

  std::vector<PoXtElementData*> elements;
  struct Callback {
    PoXtDialogCB* function;
    void* data;
    unsigned long id;  // tells a callback removed during valueChangedByUser
  };
  std::vector<Callback> callbacks;
  std::vector<PoXtDialogObserver*> observers;
  std::vector<menuColumn*> columns;
  unsigned long nextKey = 1;
  unsigned long nextCallbackId = 1;
  int resizeByElements = 0;
  PoXtWindow* ownWindow = nullptr;  // the child window made when built inside a parent
  bool* destroyedFlag = nullptr;    // set when the dialog dies inside its own callbacks
};

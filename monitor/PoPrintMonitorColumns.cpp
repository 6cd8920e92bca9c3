// PoPrintMonitor: the menu columns, the print filter, the presentation, the refresh and the base dispatcher.
#include "items/ItemDispatch.h"
#include "items/PoMonitorState.h"
#include "monitor/MenuColumnLayout.h"
#include "monitor/PoPrintMonitor.h"
#include "settings/BaseItems.h"
#include "toolkit/menuColumn.h"

// Keeps the menu columns in step with the print filter, the presentation and the action.
// setPrintFilter lays out the base family and, on its first run, adds the fixed elements;
// setPresentation refolds the foldable columns, those beyond the base ones included;
// updateXtElements hands each column the item state again.
int PoPrintMonitor::getMenuItems() { return numBaseMenuColumns; }

void PoPrintMonitor::setFilter() { setPrintFilter(printShownItems, printHiddenItems); }

void PoPrintMonitor::getPrintFilter(unsigned long& shown, unsigned long& hidden) const {
  shown = printShownItems;
  hidden = printHiddenItems;
}

void PoPrintMonitor::setPrintFilter(unsigned long shown, unsigned long hidden) {
  if (printFilterApplied && (shown & ~hidden) == (printShownItems & ~printHiddenItems)) return;

  // Index 0 is the "Filename" field.
  layOutColumns(menuColumns, 0, 1, baseItemFamily, menuPresentation, shown, hidden);
  // Once only, as a later run would insert a second field and second buttons.
  if (!printFilterApplied) addFixedElements();
  printFilterApplied = 1;
  printShownItems = shown;
  printHiddenItems = hidden;
}

void PoPrintMonitor::setPresentation(Presentation presentation) {
  if (presentation == menuPresentation) return;
  int start = 1;
  for (int j = 0; j < numMenuColumns; ++j) {
    menuColumn& column = menuColumns[j];
    column.startIndex = start;
    if (column.toggleShown || column.toggleHidden) {
      setFoldableFlags(&column, presentation);
      column.changeToggleAspect(column.startIndex);
      if (presentation == FOLDED) column.fold(column.startIndex);
      else column.unfold(column.startIndex);
    }
    // The count is read after folding, so later columns follow any change: column 0 at index 1
    // with 1 element left puts column 1 at 2.
    start = column.startIndex + column.numElements;
  }
  menuPresentation = presentation;
}

void PoPrintMonitor::updateXtElements() {
  for (int j = 0; j < numMenuColumns; ++j) menuColumns[j].setData(itemState.get());
}

void PoPrintMonitor::itemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  dispatchItemEdit(static_cast<PoPrintMonitor*>(data)->itemState.get(), record, baseItemFamily);
}

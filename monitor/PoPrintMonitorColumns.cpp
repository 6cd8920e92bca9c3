// PoPrintMonitor: the menu columns, the print filter, the presentation, the refresh and the base dispatcher.
#include "monitor/BaseColumns.h"
#include "monitor/ItemDispatch.h"
#include "monitor/PoPrintMonitor.h"
#include "settings/BaseItems.h"
#include "toolkit/menuColumn.h"

int PoPrintMonitor::getMenuItems() { return numBaseMenuColumns; }

void PoPrintMonitor::setFilter() { setPrintFilter(printShownItems, printHiddenItems); }

void PoPrintMonitor::getPrintFilter(unsigned long& shown, unsigned long& hidden) const {
  shown = printShownItems;
  hidden = printHiddenItems;
}

void PoPrintMonitor::setPrintFilter(unsigned long shown, unsigned long hidden) {
  if (printFilterApplied && (shown & ~hidden) == (printShownItems & ~printHiddenItems)) return;

  int start = 1;  // index 0 is the "Filename" field
  for (int j = 0; j < numBaseMenuColumns; ++j) {
    menuColumn& column = menuColumns[j];
    column.startIndex = start;
    if (column.built) {
      column.destroy(column.startIndex);
    } else {
      baseColumnInits[j](&column, menuPresentation, baseColumnNames[j]);
      column.itemMask = baseColumnMasks[j];
      column.idType = BASE_ITEM_TYPE;
    }
    column.build(column.startIndex, shown & baseColumnMasks[j], hidden & baseColumnMasks[j]);
    start = column.startIndex + column.numElements;
  }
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
    start = column.startIndex + column.numElements;
  }
  menuPresentation = presentation;
}

void PoPrintMonitor::updateXtElements() {
  for (int j = 0; j < numMenuColumns; ++j) menuColumns[j].setData(this);
}

void PoPrintMonitor::itemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  dispatchItemEdit(static_cast<PoPrintMonitor*>(data), record, BASE_ITEM_TYPE,
                   baseChangedArray.data(), NUM_BASE_ITEMS);
}

// PoPrintPSMonitor: construction, the "Colored" column and the write into a PostScript file.
#include "formats/PoPrintPSMonitor.h"

#include "formats/PSItems.h"
#include "items/ItemDispatch.h"
#include "items/PoMonitorState.h"
#include "monitor/MenuColumnLayout.h"
#include "monitor/MonitorBuilding.h"
#include "vectorize/SoVectorizePSAction.h"

namespace {

// Extends the print monitor with the PostScript items and writes a PostScript file on accept.
// Columns, edit callback and file writing all reach the current action through the state from
// getItemState(). Construction has to go from column count and action to buildWidget and only then
// to setFilter, which works on the finished menuColumns.
void psItemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  dispatchItemEdit(stateOf(data), record, psItemFamily);
}

}  // namespace

PoPrintPSMonitor::PoPrintPSMonitor(HWND parent, const char* name, int buildInsideParent)
    : PoPrintMonitor(parent, name, buildInsideParent) {
  defaultFileName = copyFileName("myFile.ps");
  numMenuColumns += numFormatColumns;
  vectorizeAction = new SoVectorizePSAction;
  // The base constructor received name as given, possibly null; the fallback makes sure that
  // setTitle gets a real string.
  buildWidget(parent, name ? name : "PostScript Monitor", buildInsideParent);
  setFilter();
  addAcceptCallback(writeActionIntoFileCB, nullptr);
}

PoPrintPSMonitor::~PoPrintPSMonitor() {
  if (ownsAction) destroyAction();
}

void PoPrintPSMonitor::buildWidget(HWND parent, const char* name, int buildInsideParent) {
  PoPrintMonitor::buildWidget(parent, name, buildInsideParent);
  // The base buildWidget has to run first, since printDialog is used from here on. The count
  // already includes the format column: eight base columns and one more make 9.
  menuColumns = createColumns(numMenuColumns, printDialog, getItemState());
  printDialog->addValueChangedCallback(psItemChangedCallback, getItemState());
  printDialog->setTitle(name);
}

void PoPrintPSMonitor::destroyAction() { delete vectorizeAction; }

int PoPrintPSMonitor::getMenuItems() { return PoPrintMonitor::getMenuItems() + numFormatColumns; }

void PoPrintPSMonitor::setFilter() {
  PoPrintMonitor::setFilter();
  // Passes the stored masks, so a rerun keeps the last choice. At construction they are 1 and 0:
  // item bit 0 shown, nothing hidden.
  setPrintPSFilter(formatShownItems, formatHiddenItems);
}

void PoPrintPSMonitor::setPrintPSFilter(unsigned long shown, unsigned long hidden) {
  applyFormatFilter(menuColumns, PoPrintMonitor::getMenuItems(), psItemFamily, menuPresentation,
                    {formatShownItems, formatHiddenItems, formatFilterApplied}, shown, hidden);
}

void PoPrintPSMonitor::getPrintPSFilter(unsigned long& shown, unsigned long& hidden) const {
  shown = formatShownItems;
  hidden = formatHiddenItems;
}

const char* PoPrintPSMonitor::getDefaultWidgetName() const { return "PoPrintPSMonitor"; }
const char* PoPrintPSMonitor::getDefaultTitle() const { return getDefaultWidgetName(); }
const char* PoPrintPSMonitor::getDefaultIconTitle() const { return getDefaultWidgetName(); }

void PoPrintPSMonitor::writeActionIntoFile() {
  writeActionThrough(psActionOf(getItemState())->getOutput());
}

// The accept list hands over the monitor it belongs to, which is this one.
void PoPrintPSMonitor::writeActionIntoFileCB(void*, PoPrintMonitor* monitor) {
  static_cast<PoPrintPSMonitor*>(monitor)->writeActionIntoFile();
}

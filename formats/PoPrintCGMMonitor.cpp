// PoPrintCGMMonitor: construction, the "CGM" column, Orientation hidden, and the write into a CGM file.
#include "formats/PoPrintCGMMonitor.h"

#include "formats/CGMItems.h"
#include "monitor/MonitorBuilding.h"
#include "vectorize/SoVectorizeCGMAction.h"

namespace {

void cgmItemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  dispatchItemEdit(static_cast<PoPrintMonitor*>(data), record, PoPrintMonitor::CGM_ITEM_TYPE,
                   cgmItemArrays.changed.data(), NUM_CGM_ITEMS);
}

}  // namespace

PoPrintCGMMonitor::PoPrintCGMMonitor(HWND parent, const char* name, int buildInsideParent)
    : PoPrintMonitor(parent, name, buildInsideParent) {
  defaultFileName = copyFileName("myFile.cgm");
  numMenuColumns += numFormatColumns;
  vectorizeAction = new SoVectorizeCGMAction;
  buildWidget(parent, name ? name : "CGM Monitor", buildInsideParent);
  setFilter();
  addAcceptCallback(writeActionIntoFileCB, nullptr);
}

PoPrintCGMMonitor::~PoPrintCGMMonitor() {
  if (ownsAction) destroyAction();
}

void PoPrintCGMMonitor::buildWidget(HWND parent, const char* name, int buildInsideParent) {
  PoPrintMonitor::buildWidget(parent, name, buildInsideParent);
  menuColumns = createColumns(numMenuColumns, printDialog, this);
  printDialog->addValueChangedCallback(cgmItemChangedCallback, this);
  printDialog->setTitle(name);
}

void PoPrintCGMMonitor::destroyAction() { delete vectorizeAction; }

int PoPrintCGMMonitor::getMenuItems() { return PoPrintMonitor::getMenuItems() + numFormatColumns; }

// The base filter is fixed here: everything but "Orientation :". An
// application may show it again with its own setPrintFilter.
void PoPrintCGMMonitor::setFilter() {
  setPrintFilter(0x1ffff, 0x20);
  setPrintCGMFilter(formatShownItems, formatHiddenItems);
}

void PoPrintCGMMonitor::setPrintCGMFilter(unsigned long shown, unsigned long hidden) {
  applyFormatFilter(menuColumns, PoPrintMonitor::getMenuItems(), cgmFormatColumns,
                    numFormatColumns, CGM_ITEM_TYPE, menuPresentation,
                    {formatShownItems, formatHiddenItems, formatFilterApplied}, shown, hidden);
}

void PoPrintCGMMonitor::getPrintCGMFilter(unsigned long& shown, unsigned long& hidden) const {
  shown = formatShownItems;
  hidden = formatHiddenItems;
}

const char* PoPrintCGMMonitor::getDefaultWidgetName() const { return "PoPrintCGMMonitor"; }
const char* PoPrintCGMMonitor::getDefaultTitle() const { return getDefaultWidgetName(); }
const char* PoPrintCGMMonitor::getDefaultIconTitle() const { return getDefaultWidgetName(); }

void PoPrintCGMMonitor::writeActionIntoFile() {
  writeActionThrough(static_cast<SoVectorizeCGMAction*>(vectorizeAction)->getOutput());
}

// The accept list hands over the monitor it belongs to, which is this one.
void PoPrintCGMMonitor::writeActionIntoFileCB(void*, PoPrintMonitor* monitor) {
  static_cast<PoPrintCGMMonitor*>(monitor)->writeActionIntoFile();
}

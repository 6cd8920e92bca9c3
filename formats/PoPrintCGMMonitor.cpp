// PoPrintCGMMonitor: construction, the "CGM" column, Orientation hidden, and the write into a CGM file.
#include "formats/PoPrintCGMMonitor.h"

#include "formats/CGMItems.h"
#include "items/ItemDispatch.h"
#include "items/PoMonitorState.h"
#include "monitor/MenuColumnLayout.h"
#include "monitor/MonitorBuilding.h"
#include "vectorize/SoVectorizeCGMAction.h"

namespace {

// The data must be the pointer from getItemState(), as buildWidget registers it, because stateOf
// turns it back into the monitor state.
void cgmItemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  dispatchItemEdit(stateOf(data), record, cgmItemFamily);
}

}  // namespace

// The order matters: numMenuColumns must include the CGM column before buildWidget passes it to
// createColumns, the CGM items work on the action, and setFilter needs the finished columns. The
// build is started here because a base constructor cannot reach this class's overrides.
PoPrintCGMMonitor::PoPrintCGMMonitor(HWND parent, const char* name, int buildInsideParent)
    : PoPrintMonitor(parent, name, buildInsideParent) {
  defaultFileName = copyFileName("myFile.cgm");
  numMenuColumns += numFormatColumns;
  vectorizeAction = new SoVectorizeCGMAction;
  buildWidget(parent, name ? name : "CGM Monitor", buildInsideParent);
  setFilter();
  addAcceptCallback(writeActionIntoFileCB, nullptr);
}

// The action is released here and not left to the base destructor, where a virtual call would no
// longer reach this class's destroyAction.
PoPrintCGMMonitor::~PoPrintCGMMonitor() {
  if (ownsAction) destroyAction();
}

void PoPrintCGMMonitor::buildWidget(HWND parent, const char* name, int buildInsideParent) {
  // The base build has to come first, as the steps after it use printDialog.
  PoPrintMonitor::buildWidget(parent, name, buildInsideParent);
  menuColumns = createColumns(numMenuColumns, printDialog, getItemState());
  printDialog->addValueChangedCallback(cgmItemChangedCallback, getItemState());
  printDialog->setTitle(name);
}

void PoPrintCGMMonitor::destroyAction() { delete vectorizeAction; }

int PoPrintCGMMonitor::getMenuItems() { return PoPrintMonitor::getMenuItems() + numFormatColumns; }

// The base filter is fixed here: everything but "Orientation :". An
// application may show it again with its own setPrintFilter.
void PoPrintCGMMonitor::setFilter() {
  // The mask 0x1ffff sets bits 0 to 16 and 0x20 is bit 5, "Orientation :". That bit is in both
  // masks, and the hidden one takes it out.
  setPrintFilter(0x1ffff, 0x20);
  setPrintCGMFilter(formatShownItems, formatHiddenItems);
}

void PoPrintCGMMonitor::setPrintCGMFilter(unsigned long shown, unsigned long hidden) {
  // The qualified call gives the number of base columns without the CGM column; the override would
  // count that one too.
  applyFormatFilter(menuColumns, PoPrintMonitor::getMenuItems(), cgmItemFamily, menuPresentation,
                    {formatShownItems, formatHiddenItems, formatFilterApplied}, shown, hidden);
}

void PoPrintCGMMonitor::getPrintCGMFilter(unsigned long& shown, unsigned long& hidden) const {
  shown = formatShownItems;
  hidden = formatHiddenItems;
}

const char* PoPrintCGMMonitor::getDefaultWidgetName() const { return "PoPrintCGMMonitor"; }
const char* PoPrintCGMMonitor::getDefaultTitle() const { return getDefaultWidgetName(); }
const char* PoPrintCGMMonitor::getDefaultIconTitle() const { return getDefaultWidgetName(); }

// Fetches the output at the moment of writing, so the file comes from the action the monitor holds
// then, not from the one made in the constructor.
void PoPrintCGMMonitor::writeActionIntoFile() {
  writeActionThrough(cgmActionOf(getItemState())->getOutput());
}

// The accept list hands over the monitor it belongs to, which is this one.
void PoPrintCGMMonitor::writeActionIntoFileCB(void*, PoPrintMonitor* monitor) {
  static_cast<PoPrintCGMMonitor*>(monitor)->writeActionIntoFile();
}

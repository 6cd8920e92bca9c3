// PoPrintSVGMonitor: construction, the "SVG" column and the write into an SVG file.
#include "formats/PoPrintSVGMonitor.h"

#include "formats/SVGItems.h"
#include "items/ItemDispatch.h"
#include "items/PoMonitorState.h"
#include "monitor/MenuColumnLayout.h"
#include "monitor/MonitorBuilding.h"
#include "vectorize/SoVectorizeSVGAction.h"

namespace {

// Gives the print monitor its SVG column and writes an SVG file on accept. The constructor
// prepares the count and the action, builds the dialog, applies the filter and last registers the
// accept callback. From then on edits travel from the dialog through svgItemChangedCallback to the
// handlers in svgItemFamily, and Accept ends in writeActionIntoFile.
void svgItemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  dispatchItemEdit(stateOf(data), record, svgItemFamily);
}

}  // namespace

PoPrintSVGMonitor::PoPrintSVGMonitor(HWND parent, const char* name, int buildInsideParent)
    : PoPrintMonitor(parent, name, buildInsideParent) {
  defaultFileName = copyFileName("myFile.svg");
  numMenuColumns += numFormatColumns;
  vectorizeAction = new SoVectorizeSVGAction;
  buildWidget(parent, name ? name : "SVG Monitor", buildInsideParent);
  setFilter();
  addAcceptCallback(writeActionIntoFileCB, nullptr);
}

PoPrintSVGMonitor::~PoPrintSVGMonitor() {
  // The override must be called while this class still exists; in the base destructor the virtual
  // call would no longer arrive here.
  if (ownsAction) destroyAction();
}

void PoPrintSVGMonitor::buildWidget(HWND parent, const char* name, int buildInsideParent) {
  PoPrintMonitor::buildWidget(parent, name, buildInsideParent);
  menuColumns = createColumns(numMenuColumns, printDialog, getItemState());
  // This callback can share the dialog with others, because dispatchItemEdit drops elements whose
  // ID type is not SVG_TYPE.
  printDialog->addValueChangedCallback(svgItemChangedCallback, getItemState());
  printDialog->setTitle(name);
}

void PoPrintSVGMonitor::destroyAction() { delete vectorizeAction; }

int PoPrintSVGMonitor::getMenuItems() { return PoPrintMonitor::getMenuItems() + numFormatColumns; }

void PoPrintSVGMonitor::setFilter() {
  PoPrintMonitor::setFilter();
  // The initial shown mask 3 is 0x1 | 0x2, the colour and the compression item.
  setPrintSVGFilter(formatShownItems, formatHiddenItems);
}

void PoPrintSVGMonitor::setPrintSVGFilter(unsigned long shown, unsigned long hidden) {
  applyFormatFilter(menuColumns, PoPrintMonitor::getMenuItems(), svgItemFamily, menuPresentation,
                    {formatShownItems, formatHiddenItems, formatFilterApplied}, shown, hidden);
}

void PoPrintSVGMonitor::getPrintSVGFilter(unsigned long& shown, unsigned long& hidden) const {
  shown = formatShownItems;
  hidden = formatHiddenItems;
}

const char* PoPrintSVGMonitor::getDefaultWidgetName() const { return "PoPrintSVGMonitor"; }
const char* PoPrintSVGMonitor::getDefaultTitle() const { return getDefaultWidgetName(); }
const char* PoPrintSVGMonitor::getDefaultIconTitle() const { return getDefaultWidgetName(); }

void PoPrintSVGMonitor::writeActionIntoFile() {
  // The action is looked up at each write, so one set after construction is used. Without NDEBUG,
  // an action of another kind aborts here.
  writeActionThrough(svgActionOf(getItemState())->getOutput());
}

// The accept list hands over the monitor it belongs to, which is this one.
void PoPrintSVGMonitor::writeActionIntoFileCB(void*, PoPrintMonitor* monitor) {
  static_cast<PoPrintSVGMonitor*>(monitor)->writeActionIntoFile();
}

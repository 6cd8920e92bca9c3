// PoPrintPDFMonitor: construction, the "PDF" column and the write into a PDF file.
#include "formats/PoPrintPDFMonitor.h"

#include "formats/PDFItems.h"
#include "items/ItemDispatch.h"
#include "items/PoMonitorState.h"
#include "monitor/MenuColumnLayout.h"
#include "monitor/MonitorBuilding.h"
#include "vectorize/SoVectorizePDFAction.h"

namespace {

// Adds the PDF items to the print monitor and writes a PDF file on accept. The constructor raises
// the column count and creates the action, buildWidget then makes the columns, and setFilter
// applies the item masks to them. An edit in the dialog goes through pdfItemChangedCallback to the
// handlers in pdfItemFamily, while Accept leads through writeActionIntoFileCB to the action's
// output. The columns and the edit callback share the state from getItemState().
void pdfItemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  dispatchItemEdit(stateOf(data), record, pdfItemFamily);
}

}  // namespace

PoPrintPDFMonitor::PoPrintPDFMonitor(HWND parent, const char* name, int buildInsideParent)
    : PoPrintMonitor(parent, name, buildInsideParent) {
  defaultFileName = copyFileName("myFile.pdf");
  // Must come before buildWidget, which passes numMenuColumns to createColumns; raised later, the
  // count would leave out the format columns.
  numMenuColumns += numFormatColumns;
  vectorizeAction = new SoVectorizePDFAction;
  buildWidget(parent, name ? name : "PDF Monitor", buildInsideParent);
  setFilter();
  addAcceptCallback(writeActionIntoFileCB, nullptr);
}

PoPrintPDFMonitor::~PoPrintPDFMonitor() {
  if (ownsAction) destroyAction();
}

void PoPrintPDFMonitor::buildWidget(HWND parent, const char* name, int buildInsideParent) {
  PoPrintMonitor::buildWidget(parent, name, buildInsideParent);
  menuColumns = createColumns(numMenuColumns, printDialog, getItemState());
  printDialog->addValueChangedCallback(pdfItemChangedCallback, getItemState());
  printDialog->setTitle(name);
}

void PoPrintPDFMonitor::destroyAction() { delete vectorizeAction; }

int PoPrintPDFMonitor::getMenuItems() { return PoPrintMonitor::getMenuItems() + numFormatColumns; }

void PoPrintPDFMonitor::setFilter() {
  PoPrintMonitor::setFilter();
  setPrintPDFFilter(formatShownItems, formatHiddenItems);
}

void PoPrintPDFMonitor::setPrintPDFFilter(unsigned long shown, unsigned long hidden) {
  // The base count is asked for with an explicit PoPrintMonitor:: call, because the virtual
  // getMenuItems() would add the format columns to it.
  applyFormatFilter(menuColumns, PoPrintMonitor::getMenuItems(), pdfItemFamily, menuPresentation,
                    {formatShownItems, formatHiddenItems, formatFilterApplied}, shown, hidden);
}

void PoPrintPDFMonitor::getPrintPDFFilter(unsigned long& shown, unsigned long& hidden) const {
  shown = formatShownItems;
  hidden = formatHiddenItems;
}

const char* PoPrintPDFMonitor::getDefaultWidgetName() const { return "PoPrintPDFMonitor"; }
const char* PoPrintPDFMonitor::getDefaultTitle() const { return getDefaultWidgetName(); }
const char* PoPrintPDFMonitor::getDefaultIconTitle() const { return getDefaultWidgetName(); }

void PoPrintPDFMonitor::writeActionIntoFile() {
  writeActionThrough(pdfActionOf(getItemState())->getOutput());
}

// The accept list hands over the monitor it belongs to, which is this one.
void PoPrintPDFMonitor::writeActionIntoFileCB(void*, PoPrintMonitor* monitor) {
  static_cast<PoPrintPDFMonitor*>(monitor)->writeActionIntoFile();
}

// PoPrintHPGLMonitor: construction, its action and the write into an HPGL file.
#include "formats/PoPrintHPGLMonitor.h"

#include "items/PoUsageCheck.h"
#include "monitor/MonitorBuilding.h"
#include "vectorize/SoVectorizeHPGLAction.h"

// Ties an SoVectorizeHPGLAction to the print dialog and writes through that action's output when
// the user accepts. The constructor stores the action before buildWidget hands getItemState() to
// the columns, so the state already finds an action there. Accept then runs writeActionIntoFileCB,
// which calls writeActionIntoFile on the same monitor.
PoPrintHPGLMonitor::PoPrintHPGLMonitor(HWND parent, const char* name, int buildInsideParent)
    : PoPrintMonitor(parent, name, buildInsideParent) {
  defaultFileName = copyFileName("myFile.hpgl");
  vectorizeAction = new SoVectorizeHPGLAction;
  buildWidget(parent, name ? name : "HPGL Monitor", buildInsideParent);
  setFilter();
  addAcceptCallback(writeActionIntoFileCB, nullptr);
}

PoPrintHPGLMonitor::~PoPrintHPGLMonitor() {
  // Called here because destroyAction is virtual: once this destructor has finished, a call from
  // the base class would no longer reach this override. With ownsAction 0 the action is left
  // alone.
  if (ownsAction) destroyAction();
}

void PoPrintHPGLMonitor::buildWidget(HWND parent, const char* name, int buildInsideParent) {
  PoPrintMonitor::buildWidget(parent, name, buildInsideParent);
  menuColumns = createColumns(numMenuColumns, printDialog, getItemState());
  printDialog->setTitle(name);
}

void PoPrintHPGLMonitor::destroyAction() { delete vectorizeAction; }

const char* PoPrintHPGLMonitor::getDefaultWidgetName() const { return "PoPrintHPGLMonitor"; }
const char* PoPrintHPGLMonitor::getDefaultTitle() const { return getDefaultWidgetName(); }
const char* PoPrintHPGLMonitor::getDefaultIconTitle() const { return getDefaultWidgetName(); }

void PoPrintHPGLMonitor::writeActionIntoFile() {
  auto* action = checkedActionCast<SoVectorizeHPGLAction>(
      vectorizeAction, "the action of an HPGL monitor must be an SoVectorizeHPGLAction");
  writeActionThrough(action->getOutput());
}

// The accept list hands over the monitor it belongs to, which is this one.
void PoPrintHPGLMonitor::writeActionIntoFileCB(void*, PoPrintMonitor* monitor) {
  static_cast<PoPrintHPGLMonitor*>(monitor)->writeActionIntoFile();
}

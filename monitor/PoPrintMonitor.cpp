// PoPrintMonitor: component, dialog, fixed elements, targets, action ownership and the accept sequence.
#include "monitor/PoPrintMonitor.h"

#include <cstring>

#include "editors/EditorWindows.h"
#include "items/ItemID.h"
#include "items/PoMonitorState.h"
#include "scene/SoCallbackList.h"
#include "scene/SoPathList.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtTriggerButtonData.h"
#include "toolkit/menuColumn.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

// Runs the dialog that edits a vectorize action and writes its drawing. buildWidget makes the
// dialog, addFixedElements later adds the file name field and the two buttons, and the callbacks
// pick out their element by ID. Accept runs the registered callbacks; writeActionThrough opens
// fileName and applies the action to the target that setApply stored. itemState is the view shared
// with the columns and editor windows. The assertion keeps the public ID types equal to the items'
// own.
static_assert(PoPrintMonitor::BASE_ITEM_TYPE == PoItemID::BASE_TYPE &&
                  PoPrintMonitor::PS_ITEM_TYPE == PoItemID::PS_TYPE &&
                  PoPrintMonitor::CGM_ITEM_TYPE == PoItemID::CGM_TYPE &&
                  PoPrintMonitor::PDF_ITEM_TYPE == PoItemID::PDF_TYPE &&
                  PoPrintMonitor::SVG_ITEM_TYPE == PoItemID::SVG_TYPE &&
                  PoPrintMonitor::ITEM_TYPE_MASK == PoItemID::TYPE_MASK,
              "the monitor's ID types are the items' own");

namespace {

// Cancel only hides the monitor: edits have already reached the action and are not taken back.
void cancelCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  PoXtElementData* element = record->dialog->get1Value(record->index);
  if (element && element->getID() == PoPrintMonitor::CANCEL_ID)
    static_cast<PoPrintMonitor*>(data)->hide();
}

}  // namespace

// itemState is declared after the action, unit and editor members, so their default initialisers
// have run before they are passed here.
PoPrintMonitor::PoPrintMonitor(HWND parent, const char*, int buildInsideParent)
    : SoWinComponent(parent, "PoPrintMonitor", buildInsideParent, 1),
      acceptCallbackList(new SoCallbackList),
      itemState(std::make_unique<PoMonitorState>(vectorizeAction, dimensionUnit, penColorEditor,
                                                 borderColorEditor, backgroundColorEditor,
                                                 refreshCallback, this)) {}

void PoPrintMonitor::refreshCallback(void* monitor) {
  static_cast<PoPrintMonitor*>(monitor)->updateXtElements();
}

// The columns go before the dialog they were given. The action is not released here, because the
// derived part that implements destroyAction is already gone. The records in acceptCallbacks are
// members and so outlive the list that points at them.
PoPrintMonitor::~PoPrintMonitor() {
  delete[] menuColumns;
  destroyEditors(itemState.get());
  delete printDialog;
  delete applyPathList;
  delete[] defaultFileName;
  delete acceptCallbackList;
}

const char* PoPrintMonitor::getDefaultWidgetName() const { return "PoPrintMonitor"; }
const char* PoPrintMonitor::getDefaultTitle() const { return getDefaultWidgetName(); }
const char* PoPrintMonitor::getDefaultIconTitle() const { return getDefaultWidgetName(); }

void PoPrintMonitor::buildWidget(HWND parent, const char* title, int buildInsideParent) {
  HWND dialogParent = nullptr;
  // parent counts only when building inside it; a top-level monitor uses its own shell, and
  // otherwise the dialog gets a null parent.
  if (parent && buildInsideParent) dialogParent = parent;
  else if (isTopLevelShell()) dialogParent = getShellWidget();

  setWidgetName(getDefaultWidgetName());
  printDialog = new PoXtDialog(dialogParent, nullptr, 0, 0, nullptr);
  HWND window = printDialog->getBaseWidget();
  unregisterWidget(window);
  registerWidget(window);
  printDialog->windowResizeByXtElement(1);
  printDialog->addValueChangedCallback(itemChangedCallback, this);
  setBaseWidget(window);
  setTitle(title);
}

void PoPrintMonitor::addFixedElements() {
  PoXtTriggerButtonData* cancel = new PoXtTriggerButtonData(nullptr, "* Cancel *");
  cancel->setID(CANCEL_ID);
  printDialog->insert1Value(17, cancel);
  delete cancel;

  PoXtTriggerButtonData* accept = new PoXtTriggerButtonData(nullptr, "* Accept *");
  accept->setID(ACCEPT_ID);
  printDialog->insert1Value(17, accept);
  delete accept;

  PoXtEditTextData* name = new PoXtEditTextData("Filename", defaultFileName, 25);
  name->setID(FILENAME_ID);
  // Inserted last at index 0, the field moves the columns up to index 1, the start setPrintFilter
  // gave them.
  printDialog->insert1Value(0, name);
  delete name;

  // name is already deleted, so the text is read from the dialog's element; fileName thus has a
  // value before any edit.
  takeFileName(printDialog->get1Value(0));

  printDialog->addValueChangedCallback(fileNameCallback, this);
  printDialog->addValueChangedCallback(acceptCallback, this);
  printDialog->addValueChangedCallback(cancelCallback, this);
}

void PoPrintMonitor::fileNameCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  PoXtElementData* element = record->dialog->get1Value(record->index);
  if (element && element->getID() == FILENAME_ID)
    static_cast<PoPrintMonitor*>(data)->takeFileName(element);
}

void PoPrintMonitor::takeFileName(const PoXtElementData* field) {
  fileNameText = static_cast<const PoXtEditTextData*>(field)->getString();
  // The assignment may have moved the string's buffer, so the pointer has to be taken again.
  fileName = fileNameText.c_str();
}

void PoPrintMonitor::acceptCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  PoXtElementData* element = record->dialog->get1Value(record->index);
  if (!element || element->getID() != ACCEPT_ID) return;
  PoPrintMonitor* monitor = static_cast<PoPrintMonitor*>(data);
  monitor->acceptCallbackList->invokeCallbacks(monitor);
  monitor->hide();
}

void PoPrintMonitor::show() {
  if (isVisible()) return;
  SoWinComponent::show();
  printDialog->show();
  updateXtElements();
}

void PoPrintMonitor::hide() {
  if (!isVisible()) return;
  SoWinComponent::hide();
  printDialog->hide();
  hideEditorWindows(itemState.get());
}

void PoPrintMonitor::setFileName(const char* name) {
  // Index 0 is the field only once addFixedElements has run.
  auto* field = static_cast<PoXtEditTextData*>(printDialog->get1Value(0));
  field->setString(name);
  takeFileName(field);
}

void PoPrintMonitor::setAction(SoVectorizeAction* action, int owns) {
  if (!action) return;
  // destroyAction takes no argument, so it has to run before the members below are replaced.
  // Passing the current action again destroys nothing and just changes who owns it.
  if (vectorizeAction && vectorizeAction != action && ownsAction) destroyAction();
  ownsAction = owns;
  vectorizeAction = action;
  updateXtElements();
  // The editor windows show the new action's colours and pens too, so that
  // their next edit starts from the new settings, not the old action's.
  refreshEditorWindows(itemState.get());
}

// A path or list set earlier stays stored; the node wins because applyTo tests it first.
void PoPrintMonitor::setApply(SoNode* node) { applyNode = node; }

void PoPrintMonitor::setApply(SoPath* path) {
  applyNode = nullptr;
  delete applyPathList;
  applyPathList = nullptr;
  applyPath = path;
}

void PoPrintMonitor::setApply(const SoPathList& pathList, int flag) {
  applyPath = nullptr;
  applyNode = nullptr;
  delete applyPathList;
  // The monitor owns this copy, so the caller's list object need not outlive the call.
  applyPathList = new SoPathList(pathList);
  pathListFlag = flag;
}

int PoPrintMonitor::applyAction() { return applyTo(vectorizeAction); }

int PoPrintMonitor::applyTo(SoVectorizeAction* action) const {
  if (!action) return 0;
  if (applyNode) {
    action->apply(applyNode);
    return 1;
  }
  if (applyPath) {
    action->apply(applyPath);
    return 1;
  }
  if (applyPathList) {
    action->apply(*applyPathList, pathListFlag);
    return 1;
  }
  return 0;
}

void PoPrintMonitor::writeActionThrough(SoVectorOutput* output) {
  if (!applyNode && !applyPath && !applyPathList) return;
  if (!output->openOutputFile(fileName)) return;
  // applyAction is not told of output, so output must be the one the action writes to.
  applyAction();
  output->closeOutputFile();
}

void PoPrintMonitor::invokeAcceptCallback(void* record, void* monitor) {
  auto* callback = static_cast<AcceptCallback*>(record);
  callback->function(callback->userData, static_cast<PoPrintMonitor*>(monitor));
}

void PoPrintMonitor::addAcceptCallback(PoPrintMonitorCB* function, void* userData) {
  // The list keeps a raw pointer to the record; holding it by unique_ptr leaves its address
  // unchanged when the vector grows.
  acceptCallbacks.push_back(std::make_unique<AcceptCallback>(AcceptCallback{function, userData}));
  acceptCallbackList->addCallback(invokeAcceptCallback, acceptCallbacks.back().get());
}

void PoPrintMonitor::removeAcceptCallback(PoPrintMonitorCB* function, void* userData) {
  for (auto record = acceptCallbacks.begin(); record != acceptCallbacks.end(); ++record) {
    if ((*record)->function == function && (*record)->userData == userData) {
      // Off the list first, because erase frees the record. The return leaves the loop before the
      // invalidated iterator is used, so a pair added twice needs two removals.
      acceptCallbackList->removeCallback(invokeAcceptCallback, record->get());
      acceptCallbacks.erase(record);
      return;
    }
  }
}

// PoPrintMonitor: the abstract print monitor, a dialog that sets up a vectorize action and writes its file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monitor/PoPrintExport.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/SoWinComponent.h"

class PoMonitorState;
class PoPrintColorEditor;
class SoCallbackList;
class SoNode;
class SoPath;
class SoPathList;
class SoVectorOutput;
class SoVectorizeAction;
class menuColumn;

// The monitor's window is one PoXtDialog: the "Filename" field, the menu
// columns of the print filter (and of a format monitor's format filter), and
// the "* Cancel *" and "* Accept *" buttons. Every edit goes to the action at
// once; Accept runs the accept callbacks (a concrete monitor's write into the
// file among them) and hides the monitor. The monitor reports nothing itself.
//
// A monitor owns windows, an action and lists; a copy would release them
// twice, so monitors cannot be copied or assigned.
class PO_PRINT_EXPORT PoPrintMonitor : public SoWinComponent {
public:
  enum Presentation { FOLDED = 0, UNFOLDED = 1, FLAT = 2 };

  // Dialog element IDs: an item's bit ORed with its column family's type.
  static constexpr int BASE_ITEM_TYPE = 0x08000000;
  static constexpr int PS_ITEM_TYPE = 0x10000000;
  static constexpr int CGM_ITEM_TYPE = 0x20000000;
  static constexpr int PDF_ITEM_TYPE = 0x40000000;
  static constexpr int SVG_ITEM_TYPE = 0x18000000;
  static constexpr int ITEM_TYPE_MASK = 0x78000000;
  static constexpr int CANCEL_ID = -10;
  static constexpr int ACCEPT_ID = -11;
  static constexpr int FILENAME_ID = -12;

  typedef void PoPrintMonitorCB(void* userData, PoPrintMonitor* monitor);

  void show() override;
  void hide() override;

  virtual void setPresentation(Presentation presentation);
  Presentation getPresentation() const { return menuPresentation; }

  void setAction(SoVectorizeAction* action, int ownsAction);
  void setApply(SoNode* node);
  void setApply(SoPath* path);
  void setApply(const SoPathList& pathList, int flag);
  void setFileName(const char* name);

  void setPrintFilter(unsigned long shown, unsigned long hidden);
  void getPrintFilter(unsigned long& shown, unsigned long& hidden) const;

  void updateXtElements();

  // The action every edit goes to, for reading its settings (a preview of
  // the drawing reads them); the monitor keeps it.
  SoVectorizeAction* getAction() const { return vectorizeAction; }
  // Applies action to what the monitor prints (the node, path or path list
  // of setApply), as Accept applies the monitor's own; returns 0, and
  // applies nothing, when no target was set.
  int applyTo(SoVectorizeAction* action) const;
  // Nonzero when setApply gave a node, a path or a path list to print.
  int hasTarget() const { return applyNode || applyPath || applyPathList; }

  PoPrintMonitor(const PoPrintMonitor&) = delete;
  PoPrintMonitor& operator=(const PoPrintMonitor&) = delete;

protected:
  PoPrintMonitor(HWND parent = nullptr, const char* name = nullptr, int buildInsideParent = 1);
  ~PoPrintMonitor() override;

  const char* getDefaultWidgetName() const override;
  const char* getDefaultTitle() const override;
  const char* getDefaultIconTitle() const override;

  virtual void buildWidget(HWND parent, const char* title, int buildInsideParent);
  virtual void destroyAction() = 0;
  virtual int getMenuItems();
  virtual void setFilter();

  int applyAction();
  // The write into a file that every concrete monitor runs on Accept: open
  // the output on fileName, apply the action to the target, close the output.
  // Nothing is applied or closed when the file does not open. With no target
  // the output is not opened at all: an earlier drawing of that name stays
  // as it was rather than being replaced by an empty one.
  void writeActionThrough(SoVectorOutput* output);
  void addAcceptCallback(PoPrintMonitorCB* function, void* userData);
  void removeAcceptCallback(PoPrintMonitorCB* function, void* userData);

  SoVectorizeAction* vectorizeAction = nullptr;
  int dimensionUnit = 1;
  PoPrintColorEditor* penColorEditor = nullptr;
  PoPrintColorEditor* borderColorEditor = nullptr;
  PoPrintColorEditor* backgroundColorEditor = nullptr;
  PoXtDialog* printDialog = nullptr;
  Presentation menuPresentation = FOLDED;
  menuColumn* menuColumns = nullptr;
  int numMenuColumns = 8;
  char* defaultFileName = nullptr;
  SoNode* applyNode = nullptr;
  SoPath* applyPath = nullptr;
  SoPathList* applyPathList = nullptr;
  int pathListFlag = 0;
  int ownsAction = 1;
  // The name Accept writes to: the monitor's own copy of the "Filename"
  // text, taken when the field is made, after each change the dialog reports
  // for it and by setFileName. A text changed without a report (an
  // application's setString, a view that has not committed yet) is not taken,
  // and the copy never dangles whatever becomes of the element's text.
  const char* fileName = nullptr;
  SoCallbackList* acceptCallbackList = nullptr;
  int numBaseMenuColumns = 8;
  unsigned long printShownItems = 0x1ffff;
  unsigned long printHiddenItems = 0;
  int printFilterApplied = 0;

  // The base item dispatcher, the dialog's first value-changed callback.
  static void itemChangedCallback(void* data, PoXtDialog::PoXtDialogDataCB* record);

  // The view of this monitor that its columns, item dispatchers and editors
  // are given as their data.
  PoMonitorState* getItemState() const { return itemState.get(); }

private:
  std::unique_ptr<PoMonitorState> itemState;
  static void refreshCallback(void* monitor);

  // An accept callback as the list holds it: the list calls
  // invokeAcceptCallback with the record and the monitor.
  struct AcceptCallback {
    PoPrintMonitorCB* function;
    void* userData;
  };
  static void invokeAcceptCallback(void* record, void* monitor);
  std::vector<std::unique_ptr<AcceptCallback>> acceptCallbacks;  // the records of the list

  void addFixedElements();
  // Copies the "Filename" element's text into fileNameText; fileName points at it.
  void takeFileName(const PoXtElementData* field);
  std::string fileNameText;

  static void fileNameCallback(void* data, PoXtDialog::PoXtDialogDataCB* record);
  static void acceptCallback(void* data, PoXtDialog::PoXtDialogDataCB* record);
};

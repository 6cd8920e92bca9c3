// The editor windows a monitor owns.
#include "editors/EditorWindows.h"

#include "editors/PoPrintColorEditor.h"
#include "monitor/PoPrintMonitorAccess.h"

using Access = PoPrintMonitorAccess;

void hideEditorWindows(PoPrintMonitor* m) {
  for (PoPrintColorEditor* editor :
       {Access::penColorEditor(m), Access::backgroundColorEditor(m), Access::borderColorEditor(m)})
    if (editor) editor->getDialog()->hide();
}

void destroyEditors(PoPrintMonitor* m) {
  if (PoPrintColorEditor*& pen = Access::penColorEditor(m)) {
    PoXtDialog* penDialog = pen->getDialog();
    delete pen;
    pen = nullptr;
    delete penDialog;
  }
  for (PoPrintColorEditor** editor :
       {&Access::borderColorEditor(m), &Access::backgroundColorEditor(m)}) {
    delete *editor;
    *editor = nullptr;
  }
}

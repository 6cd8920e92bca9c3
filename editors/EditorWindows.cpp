// The editor windows a monitor owns.
#include "editors/EditorWindows.h"

#include "editors/PoPrintColorEditor.h"
#include "items/PoMonitorState.h"

void hideEditorWindows(PoMonitorState* m) {
  for (PoPrintColorEditor* editor :
       {m->penColorEditor(), m->backgroundColorEditor(), m->borderColorEditor()})
    if (editor) editor->getDialog()->hide();
}

void destroyEditors(PoMonitorState* m) {
  if (PoPrintColorEditor*& pen = m->penColorEditor()) {
    PoXtDialog* penDialog = pen->getDialog();
    delete pen;
    pen = nullptr;
    delete penDialog;
  }
  for (PoPrintColorEditor** editor :
       {&m->borderColorEditor(), &m->backgroundColorEditor()}) {
    delete *editor;
    *editor = nullptr;
  }
}

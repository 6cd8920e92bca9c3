// The editor windows a monitor owns.
#include "editors/EditorWindows.h"

#include "editors/PenDescription.h"
#include "editors/PoPrintColorEditor.h"
#include "items/PoMonitorState.h"
#include "vectorize/SoVectorizeAction.h"

void hideEditorWindows(PoMonitorState* m) {
  for (PoPrintColorEditor* editor :
       {m->penColorEditor(), m->backgroundColorEditor(), m->borderColorEditor()})
    if (editor) editor->getDialog()->hide();
}

void refreshEditorWindows(PoMonitorState* m) {
  if (PoPrintColorEditor* border = m->borderColorEditor()) {
    float width = 0;
    SbColor color;
    m->action()->getBorder(&width, &color);
    border->setColor(color);
  }
  if (PoPrintColorEditor* background = m->backgroundColorEditor()) {
    SbColor color;
    // The on/off result is ignored: an existing editor is given the colour even while the
    // background is off.
    m->action()->getBackgroundColor(&color);
    background->setColor(color);
  }
  // Needs no check here, as it returns at once when there is no pen dialog.
  refreshPenDialog(m);
}

void destroyEditors(PoMonitorState* m) {
  if (PoPrintColorEditor*& pen = m->penColorEditor()) {
    // Fetched before the delete, since the dialog is reached through the editor.
    PoXtDialog* penDialog = pen->getDialog();
    delete pen;
    pen = nullptr;
    delete penDialog;
  }
  for (PoPrintColorEditor** editor :
       {&m->borderColorEditor(), &m->backgroundColorEditor()}) {
    // Deleting a null slot does nothing, and clearing it afterwards makes later null checks see no
    // editor.
    delete *editor;
    *editor = nullptr;
  }
}

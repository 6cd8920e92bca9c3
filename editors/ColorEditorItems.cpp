// The border and background colour buttons and the colour editor windows they open.
#include "editors/ColorEditorItems.h"

#include "editors/PoPrintColorEditor.h"
#include "items/PoMonitorState.h"
#include "toolkit/PoXtTriggerButtonData.h"
#include "vectorize/SoVectorizeAction.h"

namespace {

// An editor not made yet counts as hidden, so the updaters can ask before the first press.
bool windowShown(const PoPrintColorEditor* editor) {
  return editor && editor->getDialog()->isVisible();
}

// Shows a hidden window, hides a shown one; makes the editor on first use
// with the colour given.
void toggleEditor(PoPrintColorEditor*& editor, PoXtTriggerButtonData* button, PoMonitorState* m,
                  const SbColor& color, PoPrintColorEditor::ColorChangedCB* colorChanged) {
  if (windowShown(editor)) {
    button->setButtonLabel("Show");
    editor->getDialog()->hide();
    return;
  }
  // The reference is the monitor's own slot, so the new editor is kept there. Colour and callback
  // are given only here: later presses reopen the window as it was, and the callback is not
  // registered twice.
  if (!editor) {
    editor = new PoPrintColorEditor(nullptr, 0);
    editor->setColor(color);
    editor->addColorChangedCallback(colorChanged, m);
  }
  button->setButtonLabel("Hide");
  editor->getDialog()->show();
}

}  // namespace

void borderEditorTriggered(PoMonitorState* m, PoXtTriggerButtonData* button) {
  float width = 0;
  SbColor color;
  // Read only when the editor is about to be made; toggleEditor ignores the colour for an existing
  // one.
  if (!m->borderColorEditor()) m->action()->getBorder(&width, &color);
  toggleEditor(m->borderColorEditor(), button, m, color, borderColorCallback);
}

void backgroundEditorTriggered(PoMonitorState* m, PoXtTriggerButtonData* button) {
  SbColor color;
  // One call yields both the on/off flag and the starting colour.
  if (!m->action()->getBackgroundColor(&color)) return;
  toggleEditor(m->backgroundColorEditor(), button, m, color, backgroundColorCallback);
}

void updateBorderEditorTrigger(void* data, PoXtTriggerButtonData* button) {
  auto* m = stateOf(data);
  // The label comes from the window itself, so it is also right after hideEditorWindows has closed
  // it.
  button->setButtonLabel(windowShown(m->borderColorEditor()) ? "Hide" : "Show");
}

void updateBackgroundEditorTrigger(void* data, PoXtTriggerButtonData* button) {
  auto* m = stateOf(data);
  button->setButtonLabel(windowShown(m->backgroundColorEditor()) ? "Hide" : "Show");
}

void borderColorCallback(void* data, void* newColor) {
  SoVectorizeAction* action = stateOf(data)->action();
  float width = 0;
  SbColor old;
  // Width and colour are set together, so the present width is read first and handed back
  // unchanged.
  action->getBorder(&width, &old);
  action->setBorder(width, *static_cast<SbColor*>(newColor));
}

void backgroundColorCallback(void* data, void* newColor) {
  SoVectorizeAction* action = stateOf(data)->action();
  SbColor old;
  // The flag is passed back as read, so choosing a colour doesn't switch a disabled background on.
  int on = action->getBackgroundColor(&old);
  action->setBackgroundColor(on, *static_cast<SbColor*>(newColor));
}

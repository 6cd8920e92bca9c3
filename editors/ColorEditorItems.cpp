// The border and background colour buttons and the colour editor windows they open.
#include "editors/ColorEditorItems.h"

#include "editors/PoPrintColorEditor.h"
#include "monitor/PoPrintMonitorAccess.h"
#include "toolkit/PoXtTriggerButtonData.h"
#include "vectorize/SoVectorizeAction.h"

namespace {

using Access = PoPrintMonitorAccess;

bool windowShown(const PoPrintColorEditor* editor) {
  return editor && editor->getDialog()->isVisible();
}

// Shows a hidden window, hides a shown one; makes the editor on first use
// with the colour given.
void toggleEditor(PoPrintColorEditor*& editor, PoXtTriggerButtonData* button, PoPrintMonitor* m,
                  const SbColor& color, PoPrintColorEditor::ColorChangedCB* colorChanged) {
  if (windowShown(editor)) {
    button->setButtonLabel("Show");
    editor->getDialog()->hide();
    return;
  }
  if (!editor) {
    editor = new PoPrintColorEditor(nullptr, 0);
    editor->setColor(color);
    editor->addColorChangedCallback(colorChanged, m);
  }
  button->setButtonLabel("Hide");
  editor->getDialog()->show();
}

}  // namespace

void borderEditorTriggered(PoPrintMonitor* m, PoXtTriggerButtonData* button) {
  float width = 0;
  SbColor color;
  if (!Access::borderColorEditor(m)) Access::action(m)->getBorder(&width, &color);
  toggleEditor(Access::borderColorEditor(m), button, m, color, borderColorCallback);
}

void backgroundEditorTriggered(PoPrintMonitor* m, PoXtTriggerButtonData* button) {
  SbColor color;
  if (!Access::action(m)->getBackgroundColor(&color)) return;
  toggleEditor(Access::backgroundColorEditor(m), button, m, color, backgroundColorCallback);
}

void updateBorderEditorTrigger(void* data, PoXtTriggerButtonData* button) {
  auto* m = static_cast<PoPrintMonitor*>(data);
  button->setButtonLabel(windowShown(Access::borderColorEditor(m)) ? "Hide" : "Show");
}

void updateBackgroundEditorTrigger(void* data, PoXtTriggerButtonData* button) {
  auto* m = static_cast<PoPrintMonitor*>(data);
  button->setButtonLabel(windowShown(Access::backgroundColorEditor(m)) ? "Hide" : "Show");
}

void borderColorCallback(void* data, void* newColor) {
  SoVectorizeAction* action = Access::action(static_cast<PoPrintMonitor*>(data));
  float width = 0;
  SbColor old;
  action->getBorder(&width, &old);
  action->setBorder(width, *static_cast<SbColor*>(newColor));
}

void backgroundColorCallback(void* data, void* newColor) {
  SoVectorizeAction* action = Access::action(static_cast<PoPrintMonitor*>(data));
  SbColor old;
  int on = action->getBackgroundColor(&old);
  action->setBackgroundColor(on, *static_cast<SbColor*>(newColor));
}

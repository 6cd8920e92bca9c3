// EditSteps: one step at a time, the monitor shown again after Accept or Cancel hid it.
#include "EditSteps.h"

#include "monitor/PoPrintMonitor.h"

EditSteps::EditSteps(PoPrintMonitor& monitor, PoXtDialog* monitorDialog)
    : monitor(monitor), finder(monitorDialog), editor(finder) {}

EditSteps::~EditSteps() { foldBack(); }

ElementEditor::Pressed EditSteps::run(const BatchEdit& edit) {
  if (!monitor.isVisible()) monitor.show();
  if (edit.kind == BatchEdit::PRESS) return editor.press(edit.label);
  editor.set(edit.label, edit.value);
  return ElementEditor::OTHER;
}

void EditSteps::foldBack() { finder.getOpener().foldBack(); }

// EditSteps: one step at a time, the monitor shown again after Accept or Cancel hid it.
#include "EditSteps.h"

#include "BatchError.h"
#include "monitor/PoPrintMonitor.h"

namespace {

void setPage(PoPrintMonitor& monitor, PoPageSetup& setup, const PageRequest& request) {
  if (!monitor.getAction()) throw BatchError(BatchError::FAILED, "the monitor has no action");
  // Begins with the layout in force, so paper or margins that were not requested keep their
  // present values.
  PoPageLayout layout = PoPageSetup::current(*monitor.getAction());
  if (request.paper) {
    layout.paperWidth = request.paper->first;
    layout.paperHeight = request.paper->second;
  }
  if (request.margins) {
    layout.marginX = request.margins->first;
    layout.marginY = request.margins->second;
  }
  // Without a scale the page is fitted even if --fit was not given: --paper alone also turns
  // fitting on.
  layout.fit = !request.scale;
  if (request.scale) {
    layout.scale = *request.scale;
    // Written as a negated comparison so that a NaN is refused along with zero and negative units.
    if (!(setup.getModelUnit() > 0))
      throw BatchError(BatchError::FAILED,
                       "--scale needs the model's unit, which the scene does not say: give "
                       "--model-unit mm, cm, m or in");
  }
  std::string reason;
  if (!setup.apply(layout, &reason))
    throw BatchError(BatchError::FAILED, "cannot set the page: " + reason);
}

}  // namespace

EditSteps::EditSteps(PoPrintMonitor& monitor, PoXtDialog* monitorDialog)
    : monitor(monitor), finder(monitorDialog), editor(finder), pageSetup(monitor) {}

// Folds back even when a step threw. The dialog must outlive this object.
EditSteps::~EditSteps() { foldBack(); }

ElementEditor::Pressed EditSteps::run(const BatchEdit& edit) {
  // An earlier Accept or Cancel may have hidden the monitor, and the next step needs it shown.
  if (!monitor.isVisible()) monitor.show();
  // Only a press can return ACCEPT or CANCEL, which the caller uses to decide whether a final
  // Accept is due.
  if (edit.kind == BatchEdit::PRESS) return editor.press(edit.label);
  if (edit.kind == BatchEdit::PAGE) {
    setPage(monitor, pageSetup, edit.page);
    return ElementEditor::OTHER;
  }
  editor.set(edit.label, edit.value);
  return ElementEditor::OTHER;
}

void EditSteps::foldBack() { finder.getOpener().foldBack(); }

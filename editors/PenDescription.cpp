// The pen description dialog and its callbacks. Every edit reads the whole pen
// table from the action in the monitor's unit, changes it and writes it back.
#include "editors/PenDescription.h"

#include <string>
#include <vector>

#include "editors/PoPrintColorEditor.h"
#include "items/PoLengthUnits.h"
#include "items/PoMonitorState.h"
#include "items/PoNumericField.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtTriggerButtonData.h"
#include "vectorize/SoVectorizeAction.h"

namespace {

enum PenElement { PEN_NUMBER = 0, CURRENT_PEN = 1, PEN_WIDTH = 2, PEN_COLOR = 3 };

SoVectorizeAction::DimensionUnit unitOf(PoMonitorState* m) {
  return static_cast<SoVectorizeAction::DimensionUnit>(m->dimensionUnit());
}

PoXtDialog* penDialog(PoMonitorState* m) {
  PoPrintColorEditor* editor = m->penColorEditor();
  return editor ? editor->getDialog() : nullptr;
}

// The action's pen table in the monitor's unit.
struct PenTable {
  std::vector<SbColor> colors;
  std::vector<float> widths;

  explicit PenTable(PoMonitorState* m)
      : colors(m->action()->getPenNum()), widths(colors.size()) {
    if (!colors.empty())
      m->action()->getPenDescription(colors.data(), widths.data(), unitOf(m));
  }
  int count() const { return static_cast<int>(colors.size()); }
  // Whether every width is finite once the action has it in millimetres.
  bool fits(PoMonitorState* m) const {
    for (float width : widths)
      if (!isFiniteInMillimetres(width, m->dimensionUnit())) return false;
    return true;
  }
  void write(PoMonitorState* m) const {
    m->action()->setPenDescription(count(), count() ? colors.data() : nullptr,
                                         count() ? widths.data() : nullptr, unitOf(m));
  }
};

PoXtIntSliderData* penSlider(PoXtDialog* dialog) {
  return static_cast<PoXtIntSliderData*>(dialog->get1Value(CURRENT_PEN));
}
PoXtEditTextData* widthField(PoXtDialog* dialog) {
  return static_cast<PoXtEditTextData*>(dialog->get1Value(PEN_WIDTH));
}

// The pen the slider chooses, brought within 1..count first. 0 when there is
// no pen to show: the table is empty, or the dialog holds no pen elements
// (the action was replaced since the count was last applied).
int currentPen(PoXtDialog* dialog, int count) {
  if (count < 1 || dialog->getNum() <= PEN_WIDTH) return 0;
  PoXtIntSliderData* slider = penSlider(dialog);
  int p = slider->getValue();
  if (p < 1 || p > count) {
    slider->setLimit(1, count);
    p = slider->getValue();
  }
  return p;
}

PoXtEditTextData* numberField(PoXtDialog* dialog) {
  return static_cast<PoXtEditTextData*>(dialog->get1Value(PEN_NUMBER));
}

// The slider and the width field, after "Pen Number"; the colour elements
// follow when the editor is given a colour.
void insertPenElements(PoXtDialog* dialog, int count) {
  PoXtIntSliderData* slider = new PoXtIntSliderData("Current Pen&Color :", 1, count, 1, 1);
  PoXtEditTextData* width = new PoXtEditTextData("Width :", nullptr, 10);
  PoXtElementData* elements[2] = {slider, width};
  dialog->insertNValues(CURRENT_PEN, 2, elements);
  delete slider;
  delete width;
}

// The colour elements first, then the slider and the width field.
void removePenElements(PoPrintColorEditor* editor) {
  PoXtDialog* dialog = editor->getDialog();
  if (dialog->getNum() <= 1) return;
  editor->removeElements();
  dialog->deleteNValues(CURRENT_PEN, 2);
}

// The slider's limits 1..count, then the width and the colour of the pen it
// then chooses.
void showPen(PoPrintColorEditor* editor, int count, const SbColor* colors, const float* widths) {
  PoXtDialog* dialog = editor->getDialog();
  penSlider(dialog)->setLimit(1, count);
  int p = penSlider(dialog)->getValue();
  formatFloatField(widthField(dialog), widths[p - 1]);
  editor->setColor(colors[p - 1]);
}

std::string floatText(float value) {
  PoXtEditTextData scratch;
  formatFloatField(&scratch, value);
  return scratch.getString();
}

}  // namespace

void buildPenDialog(PoMonitorState* m) {
  int n = m->action()->getPenNum();
  PoXtEditTextData* number = new PoXtEditTextData("Pen Number", std::to_string(n).c_str(), 10);
  PoXtElementData* elements[1] = {number};
  PoXtDialog* dialog = new PoXtDialog(nullptr, "Pen description", 0, 1, elements);
  delete number;
  dialog->windowResizeByXtElement(1);
  dialog->addValueChangedCallback(penNumberCallback, m);
  dialog->addValueChangedCallback(penWidthCallback, m);
  dialog->addValueChangedCallback(currentPenCallback, m);
  PoPrintColorEditor* editor = new PoPrintColorEditor(dialog, PEN_COLOR);
  editor->addColorChangedCallback(penColorCallback, m);
  m->penColorEditor() = editor;
  setPenNumber(m, n);
}

void setPenNumber(PoMonitorState* m, int count) {
  PenTable table(m);
  int old = table.count();
  if (old < count) {
    table.colors.resize(count, SbColor(0, 0, 0));
    table.widths.resize(count, 0.0f);
  } else {
    table.colors.resize(count);
    table.widths.resize(count);
  }
  if (count != old) table.write(m);
  updatePenElements(m, count, table.colors.data(), table.widths.data());
}

void updatePenElements(PoMonitorState* m, int count, const SbColor* colors, const float* widths) {
  PoPrintColorEditor* editor = m->penColorEditor();
  PoXtDialog* dialog = editor->getDialog();
  if (count == 0) {
    removePenElements(editor);
    m->action()->setPenDescription(0, nullptr, nullptr, unitOf(m));
    return;
  }
  if (dialog->getNum() == 1) {
    insertPenElements(dialog, count);
    if (!dialog->isVisible()) dialog->show();
  }
  showPen(editor, count, colors, widths);
}

// The dialog follows the table as the action holds it; nothing is written and
// a hidden dialog stays hidden.
void refreshPenDialog(PoMonitorState* m) {
  PoXtDialog* dialog = penDialog(m);
  if (!dialog) return;
  PenTable table(m);
  formatIntField(numberField(dialog), table.count());
  if (table.count() == 0) {
    removePenElements(m->penColorEditor());
    return;
  }
  if (dialog->getNum() == 1) insertPenElements(dialog, table.count());
  showPen(m->penColorEditor(), table.count(), table.colors.data(), table.widths.data());
}

void showCurrentPen(PoMonitorState* m) {
  PoXtDialog* dialog = penDialog(m);
  PenTable table(m);
  int p = currentPen(dialog, table.count());
  if (p == 0) return;
  m->penColorEditor()->setColor(table.colors[p - 1]);
  formatFloatField(widthField(dialog), table.widths[p - 1]);
}

void refreshPenWidth(PoMonitorState* m) {
  PoXtDialog* dialog = penDialog(m);
  if (!dialog) return;
  PenTable table(m);
  int p = currentPen(dialog, table.count());
  if (p == 0) return;
  std::string shown = floatText(table.widths[p - 1]);
  if (shown != widthField(dialog)->getString()) widthField(dialog)->setString(shown.c_str());
}

void currentPenCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  if (record->index == CURRENT_PEN) showCurrentPen(stateOf(data));
}

// A width that would not be finite in millimetres, where the action keeps
// it, is refused like text without a number.
void penWidthCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  if (record->index != PEN_WIDTH) return;
  PoMonitorState* m = stateOf(data);
  PenTable table(m);
  int p = currentPen(record->dialog, table.count());
  if (p == 0) return;
  const float current = table.widths[p - 1];
  if (!readFloatField(widthField(record->dialog), table.widths[p - 1])) return;
  if (!table.fits(m)) {
    formatFloatField(widthField(record->dialog), current);
    return;
  }
  table.write(m);
}

// A count below 0 or above maxPenCount is refused like text without a number.
void penNumberCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  if (record->index != PEN_NUMBER) return;
  PoMonitorState* m = stateOf(data);
  PoXtEditTextData* field = numberField(record->dialog);
  const int current = m->action()->getPenNum();
  int value = current;
  if (!readIntField(field, value)) return;
  if (value < 0 || value > maxPenCount) {
    formatIntField(field, current);
    return;
  }
  setPenNumber(m, value);
}

void penColorCallback(void* data, void* color) {
  PoMonitorState* m = stateOf(data);
  PenTable table(m);
  int p = currentPen(penDialog(m), table.count());
  if (p == 0) return;
  table.colors[p - 1] = *static_cast<SbColor*>(color);
  table.write(m);
}

void penDialogTriggered(PoMonitorState* m, PoXtTriggerButtonData* button) {
  PoXtDialog* dialog = penDialog(m);
  if (dialog && dialog->isVisible()) {
    button->setButtonLabel("Show");
    dialog->hide();
    return;
  }
  if (!dialog) buildPenDialog(m);
  button->setButtonLabel("Hide");
  penDialog(m)->show();
}

void updatePenDialogTrigger(void* data, PoXtTriggerButtonData* button) {
  PoMonitorState* m = stateOf(data);
  if (!penDialog(m)) {
    button->setButtonLabel("Show");
    return;
  }
  refreshPenWidth(m);
  button->setButtonLabel(penDialog(m)->isVisible() ? "Hide" : "Show");
}

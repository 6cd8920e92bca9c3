// PoPrintColorEditor: the RGB/HSV colour panel, its sliders' values and gradients.
#include "editors/PoPrintColorEditor.h"

#include "items/PoShownValue.h"
#include "scene/SoCallbackList.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtRealSliderData.h"

namespace {

// The order fixes the type numbers used throughout the file: item 0 is RGB and item 1 is HSV. The
// label arrays below run in slider order, so label k belongs to element k + 1 of the panel.
const char* const colorTypes[] = {"RGB", "HSV"};
const char* const rgbLabels[] = {"R :", "G :", "B :"};
const char* const hsvLabels[] = {"H :", "S :", "V :"};

PoXtColor toolkitColor(const SbColor& c) { return PoXtColor{c[0], c[1], c[2]}; }

SbColor fromHSV(float h, float s, float v) {
  SbColor color;
  color.setHSVValue(h, s, v);
  return color;
}

// The cast is unchecked, so k must name a slider. With a pointer to the whole panel that is 1 to
// 3, as element 0 is the choice; readSliders gets a pointer already past the choice and uses 0 to
// 2.
PoXtRealSliderData* slider(PoXtElementData* const* elements, int k) {
  return static_cast<PoXtRealSliderData*>(elements[k]);
}

}  // namespace

PoPrintColorEditor::PoPrintColorEditor(PoXtDialog* dialog, int index)
    : colorChangedList(new SoCallbackList), firstIndex(index), hostDialog(dialog) {
  if (!hostDialog) {
    hostDialog = new PoXtDialog(nullptr, "Color Editor", 0, 0, nullptr);
    hostDialog->windowResizeByXtElement(1);
    firstIndex = 0;
    ownsDialog = 1;
  }
  // Both callbacks hear of value changes before the panel exists, so they test elementsInserted
  // first and then compare the record's index with firstIndex. That index is not adjusted later:
  // elements inserted or deleted ahead of the panel in a host dialog would make it point at the
  // wrong ones.
  hostDialog->addValueChangedCallback(colorSliderCallback, this);
  hostDialog->addValueChangedCallback(colorTypeCallback, this);
}

PoPrintColorEditor::~PoPrintColorEditor() {
  delete colorChangedList;
  // A host dialog can outlive the editor, so the callbacks must go before this object does. The
  // function and data pair has to match the one registered in the constructor.
  hostDialog->removeValueChangedCallback(colorSliderCallback, this);
  hostDialog->removeValueChangedCallback(colorTypeCallback, this);
  if (ownsDialog) delete hostDialog;
}

void PoPrintColorEditor::setColor(SbColor color) {
  if (!elementsInserted) {
    PoXtElementData* elements[4] = {
        new PoXtChoiceButtonData("Color Type :", 2, colorTypes, 0),
        new PoXtRealSliderData("R :", 0, 1, 0, 1), new PoXtRealSliderData("G :", 0, 1, 0, 1),
        new PoXtRealSliderData("B :", 0, 1, 0, 1)};
    // The new choice starts at item 0, so the sliders are filled as RGB, and before insertion, so
    // the panel enters the dialog already showing the colour.
    updateSliders(elements, 0, color);
    hostDialog->insertNValues(firstIndex, 4, elements);
    // The local elements end here; later code reaches the panel through the dialog's getValues or
    // get1Value, not through these pointers.
    for (PoXtElementData* element : elements) delete element;
    elementsInserted = 1;
  } else {
    updateSliders(hostDialog->getValues() + firstIndex, colorTypeOf(hostDialog), color);
  }
  currentColor = color;
  // Drops the hue, saturation and value of an earlier edit, which would otherwise reappear in
  // place of the new colour at the next switch to HSV.
  hsvHeld = 0;
}

// A second call does nothing. The callbacks stay registered but return early, and the next
// setColor inserts a new panel, which starts in RGB again.
void PoPrintColorEditor::removeElements() {
  if (elementsInserted) hostDialog->deleteNValues(firstIndex, 4);
  elementsInserted = 0;
}

void PoPrintColorEditor::addColorChangedCallback(ColorChangedCB* function, void* userData) {
  colorChangedList->addCallback(function, userData);
}

void PoPrintColorEditor::removeColorChangedCallback(ColorChangedCB* function, void* userData) {
  colorChangedList->removeCallback(function, userData);
}

int PoPrintColorEditor::colorTypeOf(PoXtDialog* dialog) const {
  return static_cast<PoXtChoiceButtonData*>(dialog->get1Value(firstIndex))->getSelectedItem();
}

// A type other than 0 or 1 leaves the sliders as they are. Each RGB gradient runs from black to
// its own primary, whatever the other two channels hold.
void PoPrintColorEditor::updateSliders(PoXtElementData* const* elements, int colorType,
                                       SbColor color) {
  if (colorType == 0) {
    for (int k = 0; k < 3; ++k) slider(elements, k + 1)->setValue(color[k]);
    const SbColor ends[3] = {SbColor(1, 0, 0), SbColor(0, 1, 0), SbColor(0, 0, 1)};
    for (int k = 0; k < 3; ++k)
      slider(elements, k + 1)->setAppearance(PoXtColor{0, 0, 0}, toolkitColor(ends[k]));
  } else if (colorType == 1) {
    float h = 0, s = 0, v = 0;
    color.getHSVValue(h, s, v);
    showHSV(elements, h, s, v);
  }
}

// Each gradient shows what moving that slider alone would give, so it depends on the other two
// values. For h = 1/3, s = 1, v = 0.5, saturation runs from grey (0.5, 0.5, 0.5) to (0, 0.5, 0)
// and value from black to (0, 1, 0). The seven hue stops lie at 0, 1/6 and so on to 1, and the
// first and last are the same colour.
void PoPrintColorEditor::showHSV(PoXtElementData* const* elements, float h, float s, float v) {
  PoXtColor hues[7];
  for (int k = 0; k < 7; ++k) hues[k] = toolkitColor(fromHSV(k / 6.0f, s, v));
  slider(elements, 1)->setAppearance(7, hues, 1);
  slider(elements, 1)->setValue(h);
  slider(elements, 2)->setAppearance(toolkitColor(fromHSV(h, 0, v)),
                                     toolkitColor(fromHSV(h, 1, v)));
  slider(elements, 2)->setValue(s);
  slider(elements, 3)->setAppearance(toolkitColor(fromHSV(h, s, 0)),
                                     toolkitColor(fromHSV(h, s, 1)));
  slider(elements, 3)->setValue(v);
}

// Each value as its slider shows it, within 0..1: a colour never leaves it.
SbColor PoPrintColorEditor::readSliders(PoXtElementData* const* sliders, int colorType) {
  float a = shownSliderValue(slider(sliders, 0));
  float b = shownSliderValue(slider(sliders, 1));
  float c = shownSliderValue(slider(sliders, 2));
  return colorType == 0 ? SbColor(a, b, c) : fromHSV(a, b, c);
}

// A switch of type only changes how the colour is shown: currentColor stays and the colour-changed
// callbacks are not invoked.
void PoPrintColorEditor::colorTypeCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  auto* editor = static_cast<PoPrintColorEditor*>(data);
  if (!editor->elementsInserted || record->index != editor->firstIndex) return;
  PoXtElementData* const* elements = record->dialog->getValues() + editor->firstIndex;
  int type = editor->colorTypeOf(record->dialog);
  const char* const* labels = type == 0 ? rgbLabels : hsvLabels;
  for (int k = 0; k < 3; ++k) elements[k + 1]->setLabel(labels[k]);
  // With H 0.6, S 1 and V 0 the colour is black. After a switch to RGB and back, the held values
  // restore H 0.6 and S 1, which black alone could not supply.
  if (type == 1 && editor->hsvHeld)
    showHSV(elements, editor->heldHSV[0], editor->heldHSV[1], editor->heldHSV[2]);
  else
    updateSliders(elements, type, editor->currentColor);
}

void PoPrintColorEditor::colorSliderCallback(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  auto* editor = static_cast<PoPrintColorEditor*>(data);
  int offset = record->index - editor->firstIndex;
  if (!editor->elementsInserted || offset < 1 || offset > 3) return;
  PoXtElementData* const* elements = record->dialog->getValues() + editor->firstIndex;
  int type = editor->colorTypeOf(record->dialog);
  editor->currentColor = readSliders(elements + 1, type);
  editor->hsvHeld = type == 1;
  // An RGB edit needs no redrawing, as its gradients are fixed; an HSV edit changes the gradients
  // of the other two sliders.
  if (type == 1) {
    // The values stay as the user set them; only the gradients follow.
    for (int k = 0; k < 3; ++k) editor->heldHSV[k] = shownSliderValue(slider(elements, k + 1));
    showHSV(elements, editor->heldHSV[0], editor->heldHSV[1], editor->heldHSV[2]);
  }
  // Comes last, so that a callback finds the colour, the held values and the sliders in agreement.
  editor->colorChangedList->invokeCallbacks(&editor->currentColor);
}

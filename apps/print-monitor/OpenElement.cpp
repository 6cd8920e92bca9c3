// OpenElement: opening and refolding the column of an element for an edit.
#include "OpenElement.h"

#include "BatchError.h"
#include "LabelText.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtFoldToggleData.h"

namespace {

PoXtFoldToggleData* toggleWithKey(PoXtDialog* dialog, unsigned long key, int* index) {
  *index = dialog->findElementKey(key);
  PoXtElementData* element = dialog->get1Value(*index);
  if (!element || element->getKind() != PoXtElementData::FOLD_TOGGLE) return nullptr;
  return static_cast<PoXtFoldToggleData*>(element);
}

}  // namespace

OpenElement::OpenElement(const ElementPlace& place) : place(place), index(place.index) {
  if (!place.toggleKey) return;
  int toggleIndex = -1;
  PoXtFoldToggleData* toggle = toggleWithKey(place.dialog, place.toggleKey, &toggleIndex);
  if (toggle && !toggle->isUnfolded()) place.dialog->valueChangedByUser(toggleIndex);
  index = toggleIndex + 1 + place.offset;
  PoXtElementData* element = place.dialog->get1Value(index);
  if (!toggle || !element || LabelText::displayName(*element) != place.name) {
    // Shut what was opened before reporting; the destructor does not run.
    if (toggle && toggle->isUnfolded()) place.dialog->valueChangedByUser(toggleIndex);
    throw BatchError(BatchError::FAILED, "column '" + place.column + "' no longer holds '" +
                                             place.name + "' where it was found");
  }
}

OpenElement::~OpenElement() {
  if (!place.toggleKey) return;
  int toggleIndex = -1;
  PoXtFoldToggleData* toggle = toggleWithKey(place.dialog, place.toggleKey, &toggleIndex);
  if (toggle && toggle->isUnfolded()) place.dialog->valueChangedByUser(toggleIndex);
}

PoXtElementData* OpenElement::getElement() const { return place.dialog->get1Value(index); }

// OpenElement: opening the column of an element for an edit.
#include "OpenElement.h"

#include "BatchError.h"
#include "ColumnOpener.h"
#include "LabelText.h"
#include "toolkit/PoXtDialog.h"

// Has the opener unfold the column of an element found earlier, works out the element's index anew
// from the fold toggle, and checks the name there before an edit can reach it.
OpenElement::OpenElement(const ElementPlace& place, ColumnOpener& opener)
    : place(place), index(place.index) {
  if (!place.toggleKey) return;
  int toggleIndex = opener.open(place.dialog, place.toggleKey);
  // The items follow their toggle: a toggle at 7 and an offset of 2 give 10.
  index = toggleIndex + 1 + place.offset;
  PoXtElementData* element = toggleIndex < 0 ? nullptr : place.dialog->get1Value(index);
  if (!element || LabelText::displayName(*element) != place.name)
    throw BatchError(BatchError::FAILED, "column '" + place.column + "' no longer holds '" +
                                             place.name + "' where it was found");
}

PoXtElementData* OpenElement::getElement() const { return place.dialog->get1Value(index); }

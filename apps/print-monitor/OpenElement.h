// OpenElement: an element found by ElementFinder, made reachable in its dialog for an edit.
#pragma once

#include "ElementPlace.h"

class ColumnOpener;
class PoXtDialog;
class PoXtElementData;

// When the element sits in a folded column, the column is opened by pressing
// its fold toggle, as a user would, and stays open (the opener folds it again
// at the end of the run), so that what is typed into it stays there.
class OpenElement {
public:
  OpenElement(const ElementPlace& place, ColumnOpener& opener);
  OpenElement(const OpenElement&) = delete;
  OpenElement& operator=(const OpenElement&) = delete;

  PoXtDialog* getDialog() const { return place.dialog; }
  int getIndex() const { return index; }
  // The dialog's copy at the element's index, read afresh: a change can
  // replace the copies.
  PoXtElementData* getElement() const;
  const ElementPlace& getPlace() const { return place; }

private:
  ElementPlace place;
  int index;
};

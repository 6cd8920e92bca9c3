// OpenElement: an element found by ElementFinder, made reachable in its dialog for one edit.
#pragma once

#include "ElementPlace.h"

class PoXtDialog;
class PoXtElementData;

// When the element sits in a folded column, the column is opened by pressing
// its fold toggle, as a user would, and folded again when this goes away, so
// the dialog keeps the look it had.
class OpenElement {
public:
  explicit OpenElement(const ElementPlace& place);
  ~OpenElement();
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

// ElementPlace: where one element of an open window sits, as a walk over the windows found it.
#pragma once

#include <string>

#include "toolkit/PoXtElementData.h"

class PoXtDialog;

// Elements of a folded column are not in the dialog; a walk reaches them by
// opening the column, and records the column's toggle and the element's place
// among its items so it can be opened again (OpenElement).
struct ElementPlace {
  PoXtDialog* dialog = nullptr;
  std::string windowTitle;
  // The toggle name of the column it sits in; "" outside a foldable column.
  std::string column;
  // The name it goes by (LabelText::displayName).
  std::string name;
  PoXtElementData::Kind kind = PoXtElementData::EDIT_TEXT;
  int id = 0;
  // Its index in the dialog as the walk found it (for an element of a folded
  // column: while that column was open).
  int index = -1;
  // Nonzero: the stable key of the toggle of the folded column that holds it.
  unsigned long toggleKey = 0;
  // Its place among the items of its column.
  int offset = 0;
};

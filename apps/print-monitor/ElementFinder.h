// ElementFinder: finds dialog elements by label in the monitor's window and every other open window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ElementPlace.h"

class PoXtDialog;

// A LABEL names an element by its label without the trailing " :", compared
// case-insensitively with blanks around ignored. When more than one element
// carries the label, "COLUMN/LABEL" picks the one in the column of that toggle
// name or in the window of that title, and "LABEL#N" the N-th match, top to
// bottom, the monitor's window first.
//
// The search behaves as a user looking through the windows: a folded column
// is opened by pressing its fold toggle, looked into, and folded again, so
// the dialogs are left as they were found.
class ElementFinder {
public:
  enum Use { TO_SET, TO_PRESS };

  typedef std::function<void(PoXtDialog* window)> WindowVisitor;
  // The element is valid during the call only.
  typedef std::function<void(const ElementPlace& place, const PoXtElementData& element)>
      ElementVisitor;

  explicit ElementFinder(PoXtDialog* monitorDialog);

  PoXtDialog* getMonitorDialog() const { return monitorDialog; }
  // The monitor's window, then every other visible top-level window, oldest first.
  std::vector<PoXtDialog*> getOpenWindows() const;

  // Visits every element of the open windows top to bottom, the items of
  // folded columns included. Columns are pressed open and shut on the way
  // and end as they were found.
  void walk(const WindowVisitor& onWindow, const ElementVisitor& onElement);

  // The one element that the typed text names for the use; a BatchError that says
  // what is wrong (no such label, ambiguous, wrong kind of element) otherwise.
  ElementPlace find(const std::string& typed, Use use, bool monitorWindowOnly = false);

private:
  void walkWindow(PoXtDialog* window, const ElementVisitor& onElement);

  PoXtDialog* monitorDialog;
};

// ElementFinder: finds dialog elements by label in the monitor's window and every other open window.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ColumnOpener.h"
#include "ElementPlace.h"

class PoXtDialog;

// A LABEL names an element by its label without the trailing " :", compared
// case-insensitively with blanks around ignored. When more than one element
// carries the label, "COLUMN/LABEL" picks the one in the column of that toggle
// name or in the window of that title, and "LABEL#N" the N-th match, top to
// bottom, the monitor's window first.
//
// The search behaves as a user looking through the windows: a folded column
// is opened by pressing its fold toggle, looked into, and folded again; an
// open column is read as it stands, never pressed, so that text typed into
// its fields stays. The dialogs are left as they were found.
//
// The finder also keeps the columns opened for edits (getOpener): they stay
// open until the run ends.
class ElementFinder {
public:
  enum Use { TO_SET, TO_PRESS };

  typedef std::function<void(PoXtDialog* window)> WindowVisitor;
  // The element is valid during the call only.
  typedef std::function<void(const ElementPlace& place, const PoXtElementData& element)>
      ElementVisitor;

  explicit ElementFinder(PoXtDialog* monitorDialog);

  PoXtDialog* getMonitorDialog() const { return monitorDialog; }
  ColumnOpener& getOpener() { return opener; }
  // The monitor's window, then every other visible top-level window, oldest first.
  std::vector<PoXtDialog*> getOpenWindows() const;

  // Visits every element of the open windows top to bottom, the items of
  // folded columns included. Folded columns are pressed open and shut on the
  // way and end as they were found.
  void walk(const WindowVisitor& onWindow, const ElementVisitor& onElement);

  // The one element that the typed text names for the use; a BatchError that says
  // what is wrong (no such label, ambiguous, wrong kind of element) otherwise.
  ElementPlace find(const std::string& typed, Use use, bool monitorWindowOnly = false);

private:
  void walkWindow(PoXtDialog* window, const ElementVisitor& onElement);
  // The number of items of the open column whose toggle is at toggleIndex.
  int openColumnSize(PoXtDialog* window, int toggleIndex);

  PoXtDialog* monitorDialog;
  ColumnOpener opener;
  // Items per column, by dialog and toggle key, as measured when first seen.
  std::map<std::pair<PoXtDialog*, unsigned long>, int> columnSizes;
};

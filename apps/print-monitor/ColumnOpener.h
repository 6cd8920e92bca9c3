// ColumnOpener: the folded columns print-monitor opened to reach their elements, kept open until the run ends.
#pragma once

#include <utility>
#include <vector>

class PoXtDialog;

// A user who unfolds a column to type into it leaves it open while working
// there: folding forgets the items, so a fold and unfold would bring the
// action's "%f" text back in place of what was typed. The opener does the
// same: a column it opens stays open for the later steps, and foldBack folds
// again only the columns it opened that are still open, once, at the end.
// A column is named by its dialog and the stable key of its fold toggle.
class ColumnOpener {
public:
  ColumnOpener() = default;
  ColumnOpener(const ColumnOpener&) = delete;
  ColumnOpener& operator=(const ColumnOpener&) = delete;

  // Opens the column whose toggle has this key when it is folded; returns
  // the toggle's index, or -1 when the dialog holds no such toggle.
  int open(PoXtDialog* dialog, unsigned long toggleKey);
  // The user pressed the column's toggle: whether it is open is the user's
  // choice from now on, and foldBack leaves it as it is.
  void handOver(PoXtDialog* dialog, unsigned long toggleKey);
  // Folds the columns this opened that are still open, and forgets them.
  // The dialogs must still be alive.
  void foldBack();

private:
  std::vector<std::pair<PoXtDialog*, unsigned long>> opened;
};

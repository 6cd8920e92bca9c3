// The one layout of a family's columns, shared by the base and the format filters.
#include "monitor/MenuColumnLayout.h"

#include "items/ColumnFamily.h"
#include "toolkit/menuColumn.h"

// Places a column family in the dialog as one unbroken run of elements. layOutColumns walks the
// columns in order, sets up new ones through initColumn, rebuilds the others and passes each end
// on as the next start. applyFormatFilter runs it behind the base columns and records the masks,
// unless the offered set is unchanged.
void setFoldableFlags(menuColumn* column, PoPrintMonitor::Presentation presentation) {
  if (presentation == PoPrintMonitor::FLAT) {
    column->toggleShown = 0;
    column->unfolded = 0;
    column->toggleHidden = 1;
  } else {
    column->toggleHidden = 0;
    column->toggleShown = 1;
    column->unfolded = presentation == PoPrintMonitor::FOLDED ? 0 : 1;
  }
}

namespace {

void initColumn(menuColumn* column, const ColumnFamily& family, const ColumnRow& row,
                PoPrintMonitor::Presentation presentation) {
  column->setToggleName(row.toggleName);
  column->setCreationArray(family.creation);
  column->setUpdateArray(family.update);
  if (row.foldable) {
    setFoldableFlags(column, presentation);
  } else {
    // Both toggle flags at 0 mark a plain column, which setPresentation neither folds nor unfolds.
    column->toggleHidden = 0;
    column->toggleShown = 0;
    column->unfolded = 0;
  }
  column->itemMask = row.itemMask;
  column->idType = family.idType;
}

}  // namespace

int layOutColumns(menuColumn* columns, int first, int start, const ColumnFamily& family,
                  PoPrintMonitor::Presentation presentation, unsigned long shown,
                  unsigned long hidden) {
  for (int e = 0; e < family.numColumns; ++e) {
    menuColumn& column = columns[first + e];
    const ColumnRow& row = family.columns[e];
    column.startIndex = start;
    // A rebuilt column keeps its flags and ignores presentation, since initColumn runs for new
    // ones alone. destroy needs the start set just above, as earlier rebuilds may have moved the
    // elements.
    if (column.built) column.destroy(column.startIndex);
    else initColumn(&column, family, row, presentation);
    column.build(column.startIndex, shown & row.itemMask, hidden & row.itemMask);
    start = column.startIndex + column.numElements;
  }
  return start;
}

void applyFormatFilter(menuColumn* columns, int first, const ColumnFamily& family,
                       PoPrintMonitor::Presentation presentation, FormatFilter filter,
                       unsigned long shown, unsigned long hidden) {
  if (filter.filterApplied &&
      (shown & ~hidden) == (filter.shownItems & ~filter.hiddenItems))
    return;
  // Needs the base columns laid out: a last one starting at 8 with 1 element gives start 9.
  const menuColumn& lastBase = columns[first - 1];
  layOutColumns(columns, first, lastBase.startIndex + lastBase.numElements, family, presentation,
                shown, hidden);
  filter.filterApplied = 1;
  filter.shownItems = shown;
  filter.hiddenItems = hidden;
}

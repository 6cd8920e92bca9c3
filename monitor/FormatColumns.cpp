// The format-column protocol shared by the PostScript and CGM monitors.
#include "monitor/FormatColumns.h"

#include "toolkit/menuColumn.h"

// Lays out a format monitor's columns behind its base columns, each starting where the one before
// ends, so first must be at least 1. Only shown & ~hidden decides whether anything happens: 0x7
// with 0x4 hidden equals 0x3 with nothing hidden. The filter comes by value, but its reference
// members carry the new masks back to the monitor.
void applyFormatFilter(menuColumn* columns, int first, const FormatColumnDesc* descriptors,
                       int numFormatColumns, unsigned long idType,
                       PoPrintMonitor::Presentation presentation, FormatFilter filter,
                       unsigned long shown, unsigned long hidden) {
  if (filter.filterApplied &&
      (shown & ~hidden) == (filter.shownItems & ~filter.hiddenItems))
    return;
  const menuColumn& lastBase = columns[first - 1];
  int start = lastBase.startIndex + lastBase.numElements;
  for (int e = 0; e < numFormatColumns; ++e) {
    menuColumn& column = columns[first + e];
    const FormatColumnDesc& desc = descriptors[e];
    // Set before destroy: the columns before this one are already rebuilt, so its old elements now
    // begin here.
    column.startIndex = start;
    if (column.built) {
      column.destroy(column.startIndex);
    } else {
      desc.init(&column, presentation, desc.toggleName);
      column.itemMask = desc.itemMask;
      column.idType = idType;
    }
    column.build(column.startIndex, shown & desc.itemMask, hidden & desc.itemMask);
    start = column.startIndex + column.numElements;
  }
  filter.filterApplied = 1;
  filter.shownItems = shown;
  filter.hiddenItems = hidden;
}

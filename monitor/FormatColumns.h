// The format-column protocol: how a format monitor lays out and dispatches the columns it adds after the base columns.
#pragma once

#include "monitor/BaseColumns.h"
#include "monitor/PoPrintMonitor.h"

class menuColumn;

// One format column: the items it holds, its toggle name and its initialiser.
struct FormatColumnDesc {
  unsigned long itemMask;
  const char* toggleName;
  PoColumnInitFunc* init;
};

// What a format monitor keeps of its format filter.
struct FormatFilter {
  unsigned long& shownItems;
  unsigned long& hiddenItems;
  int& filterApplied;
};

// Builds the format columns (columns[first] on, one per descriptor) right
// after the last base column, or rebuilds them in place when the offered set
// changes; an unchanged offered set changes nothing, the stored masks included.
void applyFormatFilter(menuColumn* columns, int first, const FormatColumnDesc* descriptors,
                       int numFormatColumns, unsigned long idType,
                       PoPrintMonitor::Presentation presentation, FormatFilter filter,
                       unsigned long shown, unsigned long hidden);

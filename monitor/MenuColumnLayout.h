// How a monitor lays out the columns of its item families in its dialog, base columns first.
#pragma once

#include "monitor/PoPrintMonitor.h"

class menuColumn;
struct ColumnFamily;

// Sets the three presentation flags of a foldable column for a presentation.
void setFoldableFlags(menuColumn* column, PoPrintMonitor::Presentation presentation);

// Builds the family's columns (columns[first] on, one per column row) from
// dialog index start, or rebuilds them in place when they are built; each new
// column is given its toggle name, the family's arrays, ID type and item mask
// and the flags of its presentation. Returns the index after the last one.
int layOutColumns(menuColumn* columns, int first, int start, const ColumnFamily& family,
                  PoPrintMonitor::Presentation presentation, unsigned long shown,
                  unsigned long hidden);

// What a format monitor keeps of its format filter.
struct FormatFilter {
  unsigned long& shownItems;
  unsigned long& hiddenItems;
  int& filterApplied;
};

// Lays out a format family's columns right after the last base column
// (columns[first - 1]) and stores the filter; an unchanged offered set
// changes nothing, the stored masks included.
void applyFormatFilter(menuColumn* columns, int first, const ColumnFamily& family,
                       PoPrintMonitor::Presentation presentation, FormatFilter filter,
                       unsigned long shown, unsigned long hidden);

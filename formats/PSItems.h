// The PostScript format item and its column: "Color :" in the "Colored" column.
#pragma once

#include "monitor/FormatColumns.h"
#include "monitor/ItemTable.h"

enum PSItem { PS_COLOR_ITEM = 0, NUM_PS_ITEMS };

extern const ItemArrays<NUM_PS_ITEMS> psItemArrays;
// The one format column of the PostScript monitor.
extern const FormatColumnDesc psFormatColumns[1];

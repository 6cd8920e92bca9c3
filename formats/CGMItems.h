// The CGM format items and their column: "Text mode :", "Version :" and "Color Mode :" in the "CGM" column.
#pragma once

#include "monitor/FormatColumns.h"
#include "monitor/ItemTable.h"

enum CGMItem { CGM_TEXT_MODE_ITEM = 0, CGM_VERSION_ITEM, CGM_COLOR_MODE_ITEM, NUM_CGM_ITEMS };

extern const ItemArrays<NUM_CGM_ITEMS> cgmItemArrays;
// The one format column of the CGM monitor.
extern const FormatColumnDesc cgmFormatColumns[1];

// The CGM format items and their column: "Text mode :", "Version :" and "Color Mode :" in the "CGM" column.
#pragma once

#include "items/ColumnFamily.h"

class SoVectorizeCGMAction;

enum CGMItem { CGM_TEXT_MODE_ITEM = 0, CGM_VERSION_ITEM, CGM_COLOR_MODE_ITEM, NUM_CGM_ITEMS };

// The CGM family: three items in one foldable column, "CGM".
extern const ColumnFamily cgmItemFamily;

// The monitor's action, which must be a CGM action.
SoVectorizeCGMAction* cgmActionOf(PoMonitorState* monitor);

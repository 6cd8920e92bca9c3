// The PostScript format item and its column: "Color :" in the "Colored" column.
#pragma once

#include "items/ColumnFamily.h"

class SoVectorizePSAction;

enum PSItem { PS_COLOR_ITEM = 0, NUM_PS_ITEMS };

// The PostScript family: one item in one plain column, "Colored".
extern const ColumnFamily psItemFamily;

// The monitor's action, which must be a PostScript action.
SoVectorizePSAction* psActionOf(PoMonitorState* monitor);

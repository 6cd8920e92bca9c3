// The SVG format items and their column: "Color :" and "Compression :" in the "SVG" column.
#pragma once

#include "items/ColumnFamily.h"

class SoVectorizeSVGAction;

enum SVGItem { SVG_COLOR_ITEM = 0, SVG_COMPRESSION_ITEM, NUM_SVG_ITEMS };

// The SVG family: two items in one foldable column, "SVG".
extern const ColumnFamily svgItemFamily;

// The monitor's action, which must be a SVG action.
SoVectorizeSVGAction* svgActionOf(PoMonitorState* monitor);

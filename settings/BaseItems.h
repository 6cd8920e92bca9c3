// The seventeen base items and their eight columns: bits, factories, updaters, handlers and column rows.
#pragma once

#include "items/ColumnFamily.h"

enum BaseItem {
  UNIT_ITEM = 0,
  WIDTH_ITEM,
  HEIGHT_ITEM,
  POS_X_ITEM,
  POS_Y_ITEM,
  ORIENTATION_ITEM,
  BORDER_WIDTH_ITEM,
  BORDER_COLOR_ITEM,
  BACKGROUND_ITEM,
  BACKGROUND_COLOR_ITEM,
  NOMINAL_WIDTH_ITEM,
  COLOR_TRANSLATION_ITEM,
  LINE_END_ITEM,
  LINE_JOINS_ITEM,
  MITER_LIMIT_ITEM,
  PEN_DESCRIPTION_ITEM,
  COLOR_PRIORITY_ITEM,
  NUM_BASE_ITEMS
};

// The base family: entry k of its arrays belongs to item bit k; an updater or
// handler may be nullptr (that item has none). Its columns are "Unit",
// "Geometry", "Orientation", "Border", "Background", "Printing Control",
// "Pen description" and "Color priority", in this order; the ones that fold
// are Geometry, Border, Background and Printing Control.
extern const ColumnFamily baseItemFamily;

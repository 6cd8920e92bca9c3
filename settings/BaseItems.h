// The seventeen base items: their bits and the factory, updater and handler tables by bit.
#pragma once

#include <array>

#include "monitor/ItemDispatch.h"
#include "toolkit/menuColumn.h"

class PoPrintMonitor;
class PoXtElementData;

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


// Entry k belongs to item bit k; they are reached only by bit index.
// An updater or handler may be nullptr: that item has none.
extern const std::array<PoXtCreationFunc*, NUM_BASE_ITEMS> baseCreationArray;
extern const std::array<PoXtUpdateFunc*, NUM_BASE_ITEMS> baseUpdateArray;
extern const std::array<PoItemChangedFunc*, NUM_BASE_ITEMS> baseChangedArray;

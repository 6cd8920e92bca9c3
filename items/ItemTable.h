// ItemTable: an item family's rows (factory, updater, handler side by side) turned into the arrays by item bit.
#pragma once

#include <array>
#include <cstddef>

#include "toolkit/menuColumn.h"

class PoMonitorState;
class PoXtElementData;

// Carries an edit of the element to the monitor's action.
typedef void PoItemChangedFunc(PoMonitorState* monitor, PoXtElementData* element);

// One item: its bit and its three functions. An updater or handler may be
// nullptr when the item has none.
struct ItemRow {
  int bit;
  PoXtCreationFunc* create;
  PoXtUpdateFunc* update;
  PoItemChangedFunc* changed;
};

// The creation, update and changed arrays of a family, entry k for bit k.
template <std::size_t N>
struct ItemArrays {
  std::array<PoXtCreationFunc*, N> creation{};
  std::array<PoXtUpdateFunc*, N> update{};
  std::array<PoItemChangedFunc*, N> changed{};
};

// Row k must be the row of bit k; a table out of order does not compile.
template <std::size_t N>
constexpr ItemArrays<N> itemArraysOf(const ItemRow (&rows)[N]) {
  ItemArrays<N> arrays;
  for (std::size_t k = 0; k < N; ++k) {
    if (rows[k].bit != static_cast<int>(k)) throw "item rows must be in bit order";
    arrays.creation[k] = rows[k].create;
    arrays.update[k] = rows[k].update;
    arrays.changed[k] = rows[k].changed;
  }
  return arrays;
}

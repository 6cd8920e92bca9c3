// ColumnFamily: a family of menu columns described once: its ID type, its items by bit and its columns.
#pragma once

#include <cstddef>

#include "items/ItemTable.h"

// One column of a family: the items it holds and its toggle. A foldable
// column carries a fold toggle (hidden in the flat presentation); a plain one
// never does.
struct ColumnRow {
  unsigned long itemMask;
  const char* toggleName;
  bool foldable;
};

// Everything a monitor needs to lay out, refresh and dispatch a family: the
// arrays are entry k for item bit k, the columns in their order in the dialog.
struct ColumnFamily {
  unsigned long idType;
  int numItems;
  PoXtCreationFunc* const* creation;
  PoXtUpdateFunc* const* update;
  PoItemChangedFunc* const* changed;
  const ColumnRow* columns;
  int numColumns;
};

// The columns of a family hold each of its items exactly once, in no two
// columns; a table that breaks this does not compile.
template <std::size_t C>
constexpr bool columnsCoverItems(const ColumnRow (&columns)[C], int numItems) {
  unsigned long seen = 0;
  for (const ColumnRow& column : columns) {
    if (column.itemMask & seen) return false;
    seen |= column.itemMask;
  }
  return seen == (1ul << numItems) - 1;
}

template <std::size_t N, std::size_t C>
constexpr ColumnFamily columnFamilyOf(unsigned long idType, const ItemArrays<N>& items,
                                      const ColumnRow (&columns)[C]) {
  return {idType,         static_cast<int>(N), items.creation.data(), items.update.data(),
          items.changed.data(), columns,       static_cast<int>(C)};
}

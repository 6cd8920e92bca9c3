// The element ID encoding: an item's bit ORed with its column family's ID type.
#pragma once

// Every element that stands for a setting carries 1 << bit ORed with the ID
// type of its column family; the type occupies bits 27..30 and is compared
// whole, so a type may set more than one of them. The monitor's
// fixed elements carry negative IDs, which no family claims.
namespace PoItemID {

constexpr unsigned long BASE_TYPE = 0x08000000;
constexpr unsigned long PS_TYPE = 0x10000000;
constexpr unsigned long CGM_TYPE = 0x20000000;
constexpr unsigned long PDF_TYPE = 0x40000000;
constexpr unsigned long SVG_TYPE = 0x18000000;
constexpr unsigned long TYPE_MASK = 0x78000000;

constexpr int make(int itemMask, unsigned long idType) {
  return static_cast<int>(static_cast<unsigned long>(itemMask) | idType);
}
constexpr unsigned long typeOf(int id) { return static_cast<unsigned long>(id) & TYPE_MASK; }
constexpr unsigned long maskOf(int id) { return static_cast<unsigned long>(id) & ~TYPE_MASK; }

}  // namespace PoItemID

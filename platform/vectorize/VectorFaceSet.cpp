// VectorFaceSet: linear probing from a multiplicative hash, and growth by rehashing.
#include "vectorize/VectorFaceSet.h"

VectorFaceSet::VectorFaceSet() : slots(64, empty) {}

std::size_t VectorFaceSet::slotOf(std::uint32_t face) const {
  std::size_t mask = slots.size() - 1;
  std::size_t slot = (face * 2654435761u) & mask;
  while (slots[slot] != empty && slots[slot] != face) slot = (slot + 1) & mask;
  return slot;
}

bool VectorFaceSet::insert(std::uint32_t face) {
  std::size_t slot = slotOf(face);
  if (slots[slot] == face) return false;
  slots[slot] = face;
  used.push_back(static_cast<std::uint32_t>(slot));
  if (used.size() * 2 > slots.size()) grow();
  return true;
}

bool VectorFaceSet::contains(std::uint32_t face) const { return slots[slotOf(face)] == face; }

void VectorFaceSet::clear() {
  for (std::uint32_t slot : used) slots[slot] = empty;
  used.clear();
}

void VectorFaceSet::grow() {
  std::vector<std::uint32_t> faces;
  faces.reserve(used.size());
  for (std::uint32_t slot : used) faces.push_back(slots[slot]);
  slots.assign(slots.size() * 2, empty);
  used.clear();
  for (std::uint32_t face : faces) {
    std::size_t slot = slotOf(face);
    slots[slot] = face;
    used.push_back(static_cast<std::uint32_t>(slot));
  }
}

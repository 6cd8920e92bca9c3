// VectorFaceSet: linear probing from a multiplicative hash, and growth by rehashing.
#include "vectorize/VectorFaceSet.h"

// The size must stay a power of two, since slotOf masks with size - 1.
VectorFaceSet::VectorFaceSet() : slots(64, empty) {}

void VectorFaceSet::clear() {
  for (std::uint32_t slot : used) slots[slot] = empty;
  used.clear();
}

void VectorFaceSet::grow() {
  // Copied out first, because the assign below wipes the slots that used points into.
  std::vector<std::uint32_t> faces;
  faces.reserve(used.size());
  for (std::uint32_t slot : used) faces.push_back(slots[slot]);
  // The 33rd face takes 64 slots to 128, so each face needs a new slot.
  slots.assign(slots.size() * 2, empty);
  used.clear();
  for (std::uint32_t face : faces) {
    std::size_t slot = slotOf(face);
    slots[slot] = face;
    used.push_back(static_cast<std::uint32_t>(slot));
  }
}

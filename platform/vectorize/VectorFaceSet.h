// VectorFaceSet: a small set of face numbers, emptied in the time of what it holds, one per thread of a stage.
#pragma once

#include <cstdint>
#include <vector>

// Open addressing in a table twice the size of what it holds (grown as
// needed); clear() empties only the slots used, so a set that gathers a
// face's few neighbours costs what they cost, however many faces there are.
class VectorFaceSet {
public:
  VectorFaceSet();
  // False when the face was in already. Inline: the face cuts ask this for
  // every run of pixels they look at.
  bool insert(std::uint32_t face) {
    std::size_t slot = slotOf(face);
    if (slots[slot] == face) return false;
    slots[slot] = face;
    used.push_back(static_cast<std::uint32_t>(slot));
    if (used.size() * 2 > slots.size()) grow();
    return true;
  }
  bool contains(std::uint32_t face) const { return slots[slotOf(face)] == face; }
  void clear();

private:
  static constexpr std::uint32_t empty = 0xffffffffu;
  std::size_t slotOf(std::uint32_t face) const {
    std::size_t mask = slots.size() - 1;
    std::size_t slot = (face * 2654435761u) & mask;
    while (slots[slot] != empty && slots[slot] != face) slot = (slot + 1) & mask;
    return slot;
  }
  void grow();

  std::vector<std::uint32_t> slots;
  std::vector<std::uint32_t> used;  // slot indices, in order of insertion
};

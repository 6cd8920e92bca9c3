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
  // False when the face was in already.
  bool insert(std::uint32_t face);
  bool contains(std::uint32_t face) const;
  void clear();

private:
  static constexpr std::uint32_t empty = 0xffffffffu;
  std::size_t slotOf(std::uint32_t face) const;
  void grow();

  std::vector<std::uint32_t> slots;
  std::vector<std::uint32_t> used;  // slot indices, in order of insertion
};

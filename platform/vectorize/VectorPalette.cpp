// VectorPalette: entries by 8-bit colour, new ones while there is room, the nearest after.
#include "vectorize/VectorPalette.h"

#include "vectorize/VectorNumbers.h"

#include <climits>

VectorPalette::VectorPalette(int size) : size(size > 0 ? static_cast<std::size_t>(size) : 0) {}

std::uint32_t VectorPalette::levels(const SbColor& color) {
  std::uint32_t packed = 0;
  for (int i = 0; i < 3; ++i)
    packed = packed << 8 |
             static_cast<std::uint32_t>(VectorNumbers::roundClamped(color[i] * 255.0, 0, 255));
  return packed;
}

int VectorPalette::entryFor(const SbColor& color) {
  std::uint32_t key = levels(color);
  auto found = entryOf.find(key);
  if (found != entryOf.end()) return found->second;
  int entry;
  if (entries.size() < size) {
    entries.push_back(VectorPen{color, 0});
    entryLevels.push_back(key);
    widthGiven.push_back(false);
    entry = static_cast<int>(entries.size());
  } else {
    // Full: the nearest entry, remembered for the colour, since the entries
    // no longer change.
    entry = 0;
    long best = LONG_MAX;
    for (std::size_t i = 0; i < entryLevels.size(); ++i) {
      long distance = 0;
      for (int shift : {16, 8, 0}) {
        long d = static_cast<long>(entryLevels[i] >> shift & 255) - static_cast<long>(key >> shift & 255);
        distance += d * d;
      }
      if (distance < best) {
        best = distance;
        entry = static_cast<int>(i) + 1;
      }
    }
    if (entry == 0) return 0;  // a palette of no entries
  }
  entryOf.emplace(key, entry);
  return entry;
}

void VectorPalette::offerWidth(int entry, float width) {
  if (entry < 1 || entry > static_cast<int>(entries.size())) return;
  if (widthGiven[entry - 1]) return;
  widthGiven[entry - 1] = true;
  entries[entry - 1].width = width;
}

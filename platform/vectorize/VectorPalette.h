// VectorPalette: at most N pens made of the colours a drawing uses, first come first served, then the nearest.
#pragma once

#include "scene/SbColor.h"
#include "vectorize/VectorPen.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Colours are compared in 8 bits a component, as the formats that draw with
// numbered pens or colour indexes write them (HP-GL/2's PC, CGM's COLOUR
// TABLE): colours that round alike share an entry. Each new colour takes the
// next entry while there are fewer than N; after that a colour takes the
// entry nearest to it (by the squared distance of the 8-bit components; the
// lowest entry among equals). An entry's colour is that of the first colour
// that made it, and its width the first one offered (0 until then).
class VectorPalette {
public:
  explicit VectorPalette(int size);

  // The entry (1-based) that draws color.
  int entryFor(const SbColor& color);
  // Gives entry this width unless it has one already.
  void offerWidth(int entry, float width);
  // Entry i is pens()[i - 1].
  const std::vector<VectorPen>& pens() const { return entries; }

private:
  static std::uint32_t levels(const SbColor& color);

  std::size_t size;
  std::vector<VectorPen> entries;
  std::vector<std::uint32_t> entryLevels;
  std::vector<bool> widthGiven;
  // 8-bit colours seen, packed 0xRRGGBB, and the entry each takes.
  std::unordered_map<std::uint32_t, int> entryOf;
};

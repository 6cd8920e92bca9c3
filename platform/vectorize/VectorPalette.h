// VectorPalette: at most N pens made of the colours a drawing uses, chosen from all of them by the area each covers.
#pragma once

#include "scene/SbColor.h"
#include "vectorize/VectorPen.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Colours are compared in 8 bits a component, as the formats that draw with
// numbered pens or colour indexes write them (HP-GL/2's PC, CGM's COLOUR
// TABLE): colours that round alike are one colour. The drawing's colours are
// all added first, each with the area it covers; choose() then makes the
// entries:
//   - no more colours than N: one entry each, in the order they were first
//     added, in the colour that first added it;
//   - more: a weighted median cut (the box of colours whose weighted squared
//     spread is largest is halved at the weighted median of its widest
//     component, until there are N boxes; each box's entry is its weighted
//     mean), refined by a few rounds of weighted k-means, so that the
//     colours that cover most of the drawing are drawn most truly.
// Every colour then takes the entry nearest to it (the squared distance of
// the 8-bit components; the lowest entry among equals). An entry's width is
// the first one offered (0 until then).
class VectorPalette {
public:
  explicit VectorPalette(int size);

  // Adds area (any unit, the same for all) to a colour of the drawing.
  void add(const SbColor& color, double area);
  // Makes the entries from the colours added; call once, after them all.
  void choose();
  // The entry (1-based) that draws color; 0 for a palette of no entries.
  int entryFor(const SbColor& color) const;
  // Gives entry this width unless it has one already.
  void offerWidth(int entry, float width);
  // Entry i is pens()[i - 1].
  const std::vector<VectorPen>& pens() const { return entries; }

private:
  struct Colour {
    std::uint32_t key;  // 8-bit components, packed 0xRRGGBB
    SbColor first;      // the colour that first added it
    double area;
  };
  static std::uint32_t levels(const SbColor& color);
  // The median cut's entries, and the k-means rounds that move them.
  void cut(std::vector<std::array<double, 3>>& means) const;
  void refine(std::vector<std::array<double, 3>>& means) const;

  std::size_t size;
  std::vector<Colour> colours;
  std::unordered_map<std::uint32_t, std::size_t> colourOf;
  std::vector<VectorPen> entries;
  std::vector<bool> widthGiven;
  // The entries' 8-bit components.
  std::vector<std::array<double, 3>> entryLevels;
  // Each colour's entry (1-based), by key.
  std::unordered_map<std::uint32_t, int> entryOf;
};

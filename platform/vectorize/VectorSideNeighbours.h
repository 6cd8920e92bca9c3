// VectorSideNeighbours: for each side of each projected face, the other face that has the same side, if one does.
#pragma once

#include "vectorize/VectorProjection.h"

#include <cstdint>
#include <vector>

// A side is shared when two faces have corners at exactly the same two
// screen points (a mesh's faces do: they are projected from the same
// vertices); a side that three or more faces have is shared by none, like
// one that no other face has. Side k of a face runs from its corner k to
// corner k + 1 (mod 3), as projected.
class VectorSideNeighbours {
public:
  static constexpr std::uint32_t none = 0xffffffffu;

  // Only the faces that take part (take[f]) are paired; the others have no
  // neighbours and are no one's. threads: how many to use; the result is the
  // same for any.
  void build(const VectorProjection& projection, const std::vector<bool>& take, int threads = 1);
  // After build: pairs these sides (face * 3 + side) among themselves, as
  // build pairs the sides of the faces it takes; each of two with the same
  // ends is the other's neighbour after, the others keep what they had.
  void pair(const VectorProjection& projection, const std::vector<std::uint32_t>& sides, int threads = 1);
  std::uint32_t across(std::uint32_t face, int side) const {
    return neighbours[static_cast<std::size_t>(face) * 3 + side];
  }
  // Whether build paired the face's sides.
  bool took(std::uint32_t face) const { return taken[face]; }

private:
  std::vector<std::uint32_t> neighbours;
  std::vector<bool> taken;
};

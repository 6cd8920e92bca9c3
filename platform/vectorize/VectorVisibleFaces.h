// VectorVisibleFaces: what hidden-surface removal keeps of the faces: whole triangles and pieces, in painting order.
#pragma once

#include "vectorize/VectorConvexPolygon.h"

#include <cstdint>
#include <vector>

// Pieces are in painting order, far to near. For a writer that cannot paint
// over they do not overlap each other (up to faces smaller than the raster's
// pixels that none of the faces near them hides); for a painter a piece may
// lie over earlier ones, and is then the nearer one at every pixel centre
// where it does.
struct VectorVisibleFaces {
  struct Piece {
    std::uint32_t triangle;  // VectorProjection::triangles index: colour and depth
    std::uint32_t first;     // corners[first, + count); count 0: the whole triangle
    std::uint32_t count;
  };
  std::vector<Piece> pieces;
  std::vector<VectorConvexPolygon::Point> corners;  // raster pixels, counter-clockwise
                                                    // (a piece need not be convex)

  std::size_t wholeTriangles = 0;    // triangles drawn as they are
  std::size_t partialTriangles = 0;  // triangles drawn as pieces
  std::size_t hiddenTriangles = 0;   // triangles dropped

  void clear() { *this = VectorVisibleFaces(); }
};

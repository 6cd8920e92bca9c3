// VectorVisibleFaces: what hidden-surface removal keeps of the faces: whole triangles and visible pieces.
#pragma once

#include "vectorize/VectorConvexPolygon.h"

#include <cstdint>
#include <vector>

// Pieces do not overlap each other (up to what lies between the raster's
// pixel centres), so they can be drawn in any order; they are kept in
// back-to-front order all the same, so that what the raster could not see
// comes out as a painter would draw it.
struct VectorVisibleFaces {
  struct Piece {
    std::uint32_t triangle;  // VectorProjection::triangles index: colour and depth
    std::uint32_t first;     // corners[first, + count); count 0: the whole triangle
    std::uint32_t count;
    float depth;             // sort key: the triangle's mean depth
  };
  std::vector<Piece> pieces;
  std::vector<VectorConvexPolygon::Point> corners;  // raster pixels, counter-clockwise

  std::size_t wholeTriangles = 0;    // triangles drawn as they are
  std::size_t partialTriangles = 0;  // triangles partly hidden, drawn as pieces
  std::size_t hiddenTriangles = 0;   // triangles dropped

  void clear() { *this = VectorVisibleFaces(); }
};

// VectorPieceUnion: the convex pieces of one face joined into as few polygons as they make, so no side runs between them.
#pragma once

#include "vectorize/VectorConvexPolygon.h"

#include <vector>

// A face cut by what lies in front of it comes as disjoint convex pieces
// that meet along the cuts. Where two pieces meet, a reader that samples
// pixel centres may give a centre on the side to neither, and one that
// smooths edges mixes in what lies under them: one polygon has no such
// side. The pieces' sides are split where a corner of another piece lies
// on them, the sides that two pieces share (the one way round and the
// other) drop out, and what is left is followed round into polygons,
// counter-clockwise, with corners that lie on a straight run dropped. When
// that leaves a hole, or a corner where the outline meets itself, the
// pieces stay as they are.
class VectorPieceUnion {
public:
  using Polygon = std::vector<VectorConvexPolygon::Point>;

  // Appends the polygons the pieces make to out.
  static void join(const std::vector<VectorConvexPolygon>& pieces, std::vector<Polygon>& out);
};

// SbPolygonTriangulator: cuts a planar polygon, convex or not, into triangles by ear clipping.
#pragma once

#include "scene/SbVec3f.h"

#include <vector>

// The polygon is given by its corners in order (closed implicitly). Corners
// equal to the one before them are dropped. The polygon is projected onto
// the coordinate plane its normal is closest to and cut by ear clipping, so
// concave polygons come out right; a polygon that is far from planar is cut
// as its projection shows it. Each triangle keeps the polygon's turning
// sense. A polygon whose corners enclose no area gives no triangles. A
// self-intersecting polygon (where no ear is left) is still cut completely,
// but its triangles then cover what its outline only roughly encloses.
class SbPolygonTriangulator {
public:
  struct Triangle {
    int corners[3];  // indexes into the points given
    // Bit 0: corners[0]-corners[1] is a side of the polygon (not a cut);
    // bit 1: corners[1]-corners[2]; bit 2: corners[2]-corners[0].
    int edgeMask;
  };

  // Appends the triangles of points[0..count-1] to triangles.
  void triangulate(const SbVec3f* points, int count, std::vector<Triangle>& triangles);

private:
  bool isEar(int tip) const;
  double turn(int a, int b, int c) const;

  // Work space, kept between calls so that a shape with many polygons does
  // not allocate for each.
  std::vector<int> corner;    // index into points of each kept corner
  std::vector<double> u, v;   // the projected corners
  std::vector<int> prev, next;
  std::vector<char> sideKept;  // the side from corner i to next[i] is a side of the polygon
  double tolerance = 0;
};

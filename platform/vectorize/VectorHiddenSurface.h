// VectorHiddenSurface: which parts of which faces a z-buffer would show, as exact polygons.
#pragma once

#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorVisibleFaces.h"

// The raster decides what to look at, geometry decides the answer:
//   1. every triangle is drawn into the depth raster, counting the pixel
//      centres it covers;
//   2. a triangle that is nearest at none of them is hidden and dropped; one
//      that is nearest at all of them is visible whole and kept as it is
//      (the common case); one that covers no pixel centre at all (a sliver,
//      or a face smaller than a pixel) is compared with the faces nearest
//      around it: dropped when one of them hides its centroid, else cut by
//      them as in 3;
//   3. for the rest, the faces nearest at its pixel centres are its
//      occluders. Each occluder is cut by the triangle's plane in screen
//      space (where depth is linear), and its part in front is subtracted
//      from the triangle with convex polygon differences: what remains are
//      disjoint convex pieces, correct for faces that cross each other or
//      overlap in a cycle. A triangle with many occluders is split into
//      rectangles of the raster first, each with the occluders seen in it,
//      so a large face behind a fine mesh costs what its pixels cost.
// Depth tolerances are relative to the scene's depth scale and to how
// steeply each face runs in depth, so neighbours that share a side or lie in
// one plane do not cut each other: corners shared exactly are on the plane
// by definition.
class VectorHiddenSurface {
public:
  // raster: empty, the size of the projection's raster; it is filled and
  // then read by the hidden-line stage.
  static void run(const VectorProjection& projection, VectorDepthRaster& raster,
                  VectorVisibleFaces& visible);

  // The depth tolerance for comparisons against a face whose depth plane is
  // d = a x + b y + c.
  static double depthTolerance(double a, double b, double depthScale) {
    return 1e-6 * depthScale + 1e-3 * (a < 0 ? -a : a) + 1e-3 * (b < 0 ? -b : b);
  }
  // The plane d = a x + b y + c through a triangle; false when it is edge-on.
  static bool depthPlane(const VectorProjection::Triangle& t, double& a, double& b, double& c);
};

// VectorHiddenSurface: which parts of which faces a z-buffer would show, as exact polygons in painting order.
#pragma once

#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorSideNeighbours.h"
#include "vectorize/VectorVisibleFaces.h"

// The raster decides what to look at, geometry decides the answer:
//   1. every triangle is drawn into the depth raster, counting the pixel
//      centres it covers and those where it is nearest, but for one that
//      repeats a face before it exactly, which is hidden (the first of
//      faces at one depth keeps each centre), so that copies of one face
//      cost what faces apart cost;
//   2. the painting order is far to near by the faces' mean depth;
//   3. a triangle nearest at all its centres goes whole (the common case);
//      every other one is cut against the faces nearest around it
//      (VectorFaceCut): dropped where they cover it, also between pixel
//      centres, so nothing that shows at some zoom is lost; for a writer
//      that cannot paint over, the visible pieces, disjoint; for a painter,
//      the face less what the faces painted before it hide of it, so that
//      at each pixel centre the face painted last is the nearest and the
//      faces painted after it cover the rest; a face's pieces joined into
//      as few polygons as they make (VectorPieceUnion).
// Depth tolerances are relative to the scene's depth scale and to how
// steeply each face runs in depth, so neighbours that share a side or lie in
// one plane do not cut each other: corners shared exactly are on the plane
// by definition.
class VectorHiddenSurface {
public:
  // raster: empty, the size of the projection's raster; it is filled and
  // then read by the hidden-line stage. overpaint: the writer paints later
  // primitives over earlier ones. threads: how many to use (the raster by
  // bands of rows, the faces by chunks); the result is the same for any.
  // neighbours: the sides that the faces nearest at some pixel centre
  // share, which the pass pairs for its proofs, kept for the underpaint.
  static void run(const VectorProjection& projection, VectorDepthRaster& raster, bool overpaint,
                  int threads, VectorVisibleFaces& visible, VectorSideNeighbours& neighbours);

  // The depth tolerance for comparisons against a face whose depth plane is
  // d = a x + b y + c.
  static double depthTolerance(double a, double b, double depthScale) {
    return 1e-6 * depthScale + 1e-3 * (a < 0 ? -a : a) + 1e-3 * (b < 0 ? -b : b);
  }
  // The plane d = a x + b y + c through a triangle; false when it is edge-on.
  static bool depthPlane(const VectorProjection::Triangle& t, double& a, double& b, double& c);
};

// SoBoundingBoxAction: grows its box by every primitive corner.
#include "scene/SoBoundingBoxAction.h"

#include "scene/SoCoordinateElement.h"
#include "scene/SoModelMatrixElement.h"

// The primitive callbacks and extendByRuns all grow one shared box, which beginTraversal empties,
// so the order of the shapes does not matter.
SoBoundingBoxAction::SoBoundingBoxAction() = default;

SoBoundingBoxAction::~SoBoundingBoxAction() = default;

void SoBoundingBoxAction::beginTraversal() { box.makeEmpty(); }

void SoBoundingBoxAction::triangle(const SoPrimitiveVertex (&corners)[3], int,
                                   const SoPrimitiveStyle&) {
  for (const SoPrimitiveVertex& corner : corners) box.extendBy(corner.point);
}

void SoBoundingBoxAction::polyline(const SoPrimitiveVertex* corners, int count, bool,
                                   const SoPrimitiveStyle&) {
  for (int i = 0; i < count; ++i) box.extendBy(corners[i].point);
}

void SoBoundingBoxAction::point(const SoPrimitiveVertex& corner, const SoPrimitiveStyle&) {
  box.extendBy(corner.point);
}

void SoBoundingBoxAction::extendByRuns(const std::vector<int>& coordIndex, int minCorners) {
  const std::vector<SbVec3f>& points = SoCoordinateElement::get(getState());
  // Indexed points are still in the shape's own coordinates, so each goes through this matrix; the
  // primitive callbacks take corner.point as it comes.
  const SbMatrix& matrix = SoModelMatrixElement::get(getState());
  const int numPoints = static_cast<int>(points.size());
  const int length = static_cast<int>(coordIndex.size());
  for (int start = 0; start < length;) {
    int end = start;
    bool valid = true;
    while (end < length && coordIndex[end] != -1) {
      // A bad index drops the whole run, but the scan goes on to its end so that the next run
      // starts in the right place.
      if (coordIndex[end] < 0 || coordIndex[end] >= numPoints) valid = false;
      ++end;
    }
    if (valid && end - start >= minCorners)
      for (int k = start; k < end; ++k) box.extendBy(matrix.multVecMatrix(points[coordIndex[k]]));
    // Steps over the -1. With 0 1 2 -1 3 4 and minCorners 3, the first run counts, start becomes
    // 4, and the second run is too short.
    start = end + 1;
  }
}

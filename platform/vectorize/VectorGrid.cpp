// VectorGrid: the exact area of rounded corners, and whether a line rounds onto a point.
#include "vectorize/VectorGrid.h"

namespace VectorGrid {

bool hasArea(const std::vector<VectorGridPoint>& corners) {
  if (corners.size() < 3) return false;
  // Twice the signed area, exactly. It is 0 for corners on one line, and
  // for the slivers that rounding folds onto themselves (a spike out and
  // back, a thin quadrilateral whose sides cross). Writers clamp
  // coordinates far below 2^31, and relative to the first corner the
  // products fit.
  long long twice = 0;
  const VectorGridPoint& a = corners[0];
  for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    twice += (corners[i].x - a.x) * (corners[i + 1].y - a.y) -
             (corners[i].y - a.y) * (corners[i + 1].x - a.x);
  return twice != 0;
}

bool drawsLine(const std::vector<SbVec2f>& points, const std::vector<VectorGridPoint>& rounded) {
  if (rounded.size() > 1) return true;
  if (rounded.empty()) return false;
  for (const SbVec2f& p : points)
    if (!(p == points[0])) return false;
  return true;
}

}  // namespace VectorGrid

// forEachIndexedRun: runs of coordIndex as corners with their colours.
#include "scene/SoIndexedRuns.h"

#include "scene/SoCoordinateElement.h"
#include "scene/SoIndexedShapeColors.h"

void forEachIndexedRun(const SoState* state, const std::vector<int>& coordIndex,
                       const std::vector<int>& materialIndex, int minCorners,
                       const std::function<void(const SoPrimitiveVertex* corners, int count)>& emit) {
  const std::vector<SbVec3f>& points = SoCoordinateElement::get(state);
  const SoIndexedShapeColors colors(state, coordIndex, materialIndex);
  const int numPoints = static_cast<int>(points.size());
  const int length = static_cast<int>(coordIndex.size());
  std::vector<SoPrimitiveVertex> corners;
  int corner = 0, run = 0;
  for (int start = 0; start < length; ++run) {
    int end = start;
    bool valid = true;
    while (end < length && coordIndex[end] != -1) {
      if (coordIndex[end] < 0 || coordIndex[end] >= numPoints) valid = false;
      ++end;
    }
    if (valid && end - start >= minCorners) {
      corners.clear();
      for (int k = start; k < end; ++k)
        corners.push_back({points[coordIndex[k]], colors.get(k, corner + k - start, run),
                           colors.getAlpha(k, corner + k - start, run)});
      emit(corners.data(), end - start);
    }
    corner += end - start;
    start = end + 1;
  }
}

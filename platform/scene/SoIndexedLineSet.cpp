// SoIndexedLineSet: walks coordIndex polyline by polyline and emits each with its colours.
#include "scene/SoIndexedLineSet.h"

#include "scene/SoCoordinateElement.h"
#include "scene/SoIndexedShapeColors.h"
#include "scene/SoPrimitiveAction.h"

SoIndexedLineSet::~SoIndexedLineSet() = default;

void SoIndexedLineSet::doAction(SoAction* action) {
  auto primitives = dynamic_cast<SoPrimitiveAction*>(action);
  if (!primitives) return;
  const SoState* state = action->getState();
  const std::vector<SbVec3f>& points = SoCoordinateElement::get(state);
  const SoIndexedShapeColors colors(state, coordIndex, materialIndex);
  const int numPoints = static_cast<int>(points.size());
  const int length = static_cast<int>(coordIndex.size());
  std::vector<SoPrimitiveVertex> corners;
  int corner = 0, line = 0;
  for (int start = 0; start < length; ++line) {
    int end = start;
    bool valid = true;
    while (end < length && coordIndex[end] != -1) {
      if (coordIndex[end] < 0 || coordIndex[end] >= numPoints) valid = false;
      ++end;
    }
    if (valid && end - start >= 2) {
      corners.clear();
      for (int k = start; k < end; ++k)
        corners.push_back({points[coordIndex[k]], colors.get(k, corner + k - start, line)});
      primitives->emitPolyline(corners.data(), end - start, false);
    }
    corner += end - start;
    start = end + 1;
  }
}

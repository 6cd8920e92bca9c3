// SoIndexedFaceSet: walks coordIndex face by face and emits each face with its colours.
#include "scene/SoIndexedFaceSet.h"

#include "scene/SoCoordinateElement.h"
#include "scene/SoIndexedShapeColors.h"
#include "scene/SoPrimitiveAction.h"

SoIndexedFaceSet::~SoIndexedFaceSet() = default;

void SoIndexedFaceSet::doAction(SoAction* action) {
  auto primitives = dynamic_cast<SoPrimitiveAction*>(action);
  if (!primitives) return;
  const SoState* state = action->getState();
  const std::vector<SbVec3f>& points = SoCoordinateElement::get(state);
  const SoIndexedShapeColors colors(state, coordIndex, materialIndex);
  const int numPoints = static_cast<int>(points.size());
  const int length = static_cast<int>(coordIndex.size());
  std::vector<SoPrimitiveVertex> corners;
  int corner = 0, face = 0;
  for (int start = 0; start < length; ++face) {
    int end = start;
    bool valid = true;
    while (end < length && coordIndex[end] != -1) {
      if (coordIndex[end] < 0 || coordIndex[end] >= numPoints) valid = false;
      ++end;
    }
    if (valid && end - start >= 3) {
      corners.clear();
      for (int k = start; k < end; ++k)
        corners.push_back({points[coordIndex[k]], colors.get(k, corner + k - start, face)});
      primitives->emitPolygon(corners.data(), end - start);
    }
    corner += end - start;
    start = end + 1;
  }
}

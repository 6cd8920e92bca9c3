// SoIndexedFaceSet: walks coordIndex face by face and emits each face with its colours.
#include "scene/SoIndexedFaceSet.h"

#include "scene/SoBoundingBoxAction.h"
#include "scene/SoIndexedRuns.h"
#include "scene/SoPrimitiveAction.h"

SoIndexedFaceSet::~SoIndexedFaceSet() = default;

void SoIndexedFaceSet::doAction(SoAction* action) {
  if (auto bounds = dynamic_cast<SoBoundingBoxAction*>(action)) {
    bounds->extendByRuns(coordIndex, 3);
    return;
  }
  auto primitives = dynamic_cast<SoPrimitiveAction*>(action);
  if (!primitives) return;
  // A face of k corners makes k - 2 triangles: the indices less two for
  // each face (the ends of the faces but the last counted among them).
  std::size_t ends = 0;
  for (int index : coordIndex) ends += index < 0;
  const std::size_t faces = ends + (!coordIndex.empty() && coordIndex.back() >= 0);
  if (coordIndex.size() - ends > 2 * faces) primitives->expectTriangles(coordIndex.size() - ends - 2 * faces);
  forEachIndexedFace(
      action->getState(), coordIndex, materialIndex,
      [&](const SoPrimitiveVertex* corners, int count) { primitives->emitPolygon(corners, count); },
      [&](const SoPrimitiveVertex* corners, std::size_t count) { primitives->emitTriangles(corners, count); });
}

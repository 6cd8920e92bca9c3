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
  forEachIndexedRun(action->getState(), coordIndex, materialIndex, 3,
                    [&](const SoPrimitiveVertex* corners, int count) {
                      primitives->emitPolygon(corners, count);
                    });
}

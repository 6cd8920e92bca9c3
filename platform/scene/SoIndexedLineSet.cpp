// SoIndexedLineSet: walks coordIndex polyline by polyline and emits each with its colours.
#include "scene/SoIndexedLineSet.h"

#include "scene/SoBoundingBoxAction.h"
#include "scene/SoIndexedRuns.h"
#include "scene/SoPrimitiveAction.h"

// Polylines leave by one of two routes: bare corners for a bounding box action, or coloured open
// polylines for other primitive actions.
SoIndexedLineSet::~SoIndexedLineSet() = default;

void SoIndexedLineSet::doAction(SoAction* action) {
  // Tested first: this action is an SoPrimitiveAction too, and would otherwise take the route
  // below.
  if (auto bounds = dynamic_cast<SoBoundingBoxAction*>(action)) {
    bounds->extendByRuns(coordIndex, 2);
    return;
  }
  auto primitives = dynamic_cast<SoPrimitiveAction*>(action);
  if (!primitives) return;
  forEachIndexedRun(action->getState(), coordIndex, materialIndex, 2,
                    [&](const SoPrimitiveVertex* corners, int count) {
                      primitives->emitPolyline(corners, count, false);
                    });
}

// SoPointSet: emits its run of the current coordinates as points.
#include "scene/SoPointSet.h"

#include "scene/SoCoordinateElement.h"
#include "scene/SoMaterialBindingElement.h"
#include "scene/SoMaterialElement.h"
#include "scene/SoPrimitiveAction.h"

#include <algorithm>

// Emits points only for an SoPrimitiveAction, taking coordinates, material and binding from the
// state.
SoPointSet::~SoPointSet() = default;

void SoPointSet::doAction(SoAction* action) {
  auto primitives = dynamic_cast<SoPrimitiveAction*>(action);
  if (!primitives) return;
  const SoState* state = action->getState();
  const std::vector<SbVec3f>& points = SoCoordinateElement::get(state);
  const SoMaterialElement& material = SoMaterialElement::get(state);
  const bool overall = SoMaterialBindingElement::get(state) == SoMaterialBinding::OVERALL;
  // A negative startIndex counts as 0; one past the end makes this negative, and the loop emits
  // nothing.
  const int available = static_cast<int>(points.size()) - std::max(startIndex, 0);
  // With 10 points and startIndex 4, 6 are available: numPoints -1 or 8 gives 6, 3 gives 3.
  const int count = numPoints < 0 ? available : std::min(numPoints, available);
  for (int k = 0; k < count; ++k)
    primitives->emitPoint({points[std::max(startIndex, 0) + k], material.getColor(overall ? 0 : k),
                           material.getAlpha(overall ? 0 : k)});
}

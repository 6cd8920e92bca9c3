// SoShapeHints: sets the shape hints of the traversal state.
#include "scene/SoShapeHints.h"

#include "scene/SoAction.h"
#include "scene/SoShapeHintsElement.h"

SoShapeHints::~SoShapeHints() = default;

void SoShapeHints::doAction(SoAction* action) {
  SoShapeHintsElement::set(action->getState(), vertexOrdering, shapeType);
}

bool SoShapeHints::affectsState() const { return true; }

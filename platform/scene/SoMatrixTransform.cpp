// SoMatrixTransform: composes its matrix onto the traversal state's.
#include "scene/SoMatrixTransform.h"

#include "scene/SoAction.h"
#include "scene/SoModelMatrixElement.h"

SoMatrixTransform::~SoMatrixTransform() = default;

void SoMatrixTransform::doAction(SoAction* action) {
  SoModelMatrixElement::mult(action->getState(), matrix);
}

bool SoMatrixTransform::affectsState() const { return true; }

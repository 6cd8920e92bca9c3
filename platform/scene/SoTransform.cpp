// SoTransform: builds its matrix from its parts and composes it onto the traversal state's.
#include "scene/SoTransform.h"

#include "scene/SoAction.h"
#include "scene/SoModelMatrixElement.h"

SoTransform::~SoTransform() = default;

void SoTransform::setRotation(const SbVec3f& axis, float angle) {
  rotation = SbMatrix::rotation(axis, angle);
}

SbMatrix SoTransform::getMatrix() const {
  return SbMatrix::translation(translation + center) * rotation * SbMatrix::scale(scaleFactor) *
         SbMatrix::translation(-center);
}

void SoTransform::doAction(SoAction* action) {
  SoModelMatrixElement::mult(action->getState(), getMatrix());
}

bool SoTransform::affectsState() const { return true; }

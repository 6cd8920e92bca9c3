// SoCoordinate3: sets the current coordinates of the traversal state.
#include "scene/SoCoordinate3.h"

#include "scene/SoAction.h"
#include "scene/SoCoordinateElement.h"

SoCoordinate3::~SoCoordinate3() = default;

void SoCoordinate3::doAction(SoAction* action) {
  SoCoordinateElement::set(action->getState(), *this);
}

bool SoCoordinate3::affectsState() const { return true; }

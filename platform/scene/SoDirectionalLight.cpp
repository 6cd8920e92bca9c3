// SoDirectionalLight: hands the light to a primitive action.
#include "scene/SoDirectionalLight.h"

#include "scene/SoPrimitiveAction.h"

void SoDirectionalLight::doAction(SoAction* action) {
  if (auto primitives = dynamic_cast<SoPrimitiveAction*>(action)) primitives->emitLight(*this);
}

bool SoDirectionalLight::affectsState() const { return true; }

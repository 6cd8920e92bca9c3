// SoLight: hands the light to a primitive action.
#include "scene/SoLight.h"

#include "scene/SoPrimitiveAction.h"

void SoLight::doAction(SoAction* action) {
  if (auto primitives = dynamic_cast<SoPrimitiveAction*>(action)) primitives->emitLight(*this);
}

bool SoLight::affectsState() const { return true; }

// SoCamera: hands the camera to a primitive action.
#include "scene/SoCamera.h"

#include "scene/SoPrimitiveAction.h"

void SoCamera::doAction(SoAction* action) {
  if (auto primitives = dynamic_cast<SoPrimitiveAction*>(action)) primitives->emitCamera(*this);
}

bool SoCamera::affectsState() const { return true; }

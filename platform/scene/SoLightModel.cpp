// SoLightModel: sets the light model of the traversal state.
#include "scene/SoLightModel.h"

#include "scene/SoAction.h"
#include "scene/SoLightModelElement.h"

SoLightModel::~SoLightModel() = default;

void SoLightModel::doAction(SoAction* action) {
  SoLightModelElement::set(action->getState(), model);
}

bool SoLightModel::affectsState() const { return true; }

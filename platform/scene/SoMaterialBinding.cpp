// SoMaterialBinding: sets the binding of the traversal state.
#include "scene/SoMaterialBinding.h"

#include "scene/SoAction.h"
#include "scene/SoMaterialBindingElement.h"

SoMaterialBinding::~SoMaterialBinding() = default;

void SoMaterialBinding::doAction(SoAction* action) {
  SoMaterialBindingElement::set(action->getState(), value);
}

bool SoMaterialBinding::affectsState() const { return true; }

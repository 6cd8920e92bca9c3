// SoLightModelElement: storing and reading the current light model.
#include "scene/SoLightModelElement.h"

#include "scene/SoState.h"

#include <memory>

// Keeps the light model in one slot of the traversal state, registered on first use; set puts a
// new element there rather than changing the old one, whose model is const.
int SoLightModelElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

SoLightModel::Model SoLightModelElement::get(const SoState* state) {
  auto element = static_cast<const SoLightModelElement*>(state->getElement(slot()));
  return element ? element->model : SoLightModel::PHONG;
}

void SoLightModelElement::set(SoState* state, SoLightModel::Model model) {
  state->setElement(slot(), std::make_shared<SoLightModelElement>(model));
}

// SoMaterialBindingElement: storing and reading the current binding.
#include "scene/SoMaterialBindingElement.h"

#include "scene/SoState.h"

#include <memory>

// Keeps the material binding in a state slot of its own, registered once on the first call of get
// or set. Each set stores a new element, and get falls back to OVERALL while the slot is empty.
int SoMaterialBindingElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

SoMaterialBinding::Binding SoMaterialBindingElement::get(const SoState* state) {
  auto element = static_cast<const SoMaterialBindingElement*>(state->getElement(slot()));
  return element ? element->binding : SoMaterialBinding::OVERALL;
}

void SoMaterialBindingElement::set(SoState* state, SoMaterialBinding::Binding binding) {
  state->setElement(slot(), std::make_shared<SoMaterialBindingElement>(binding));
}

// SoCoordinateElement: storing and reading the current coordinates.
#include "scene/SoCoordinateElement.h"

#include "scene/SoState.h"

#include <memory>

int SoCoordinateElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

const std::vector<SbVec3f>& SoCoordinateElement::get(const SoState* state) {
  static const std::vector<SbVec3f> none;
  auto element = static_cast<const SoCoordinateElement*>(state->getElement(slot()));
  return element ? element->points : none;
}

void SoCoordinateElement::set(SoState* state, std::vector<SbVec3f> points) {
  state->setElement(slot(), std::make_shared<SoCoordinateElement>(std::move(points)));
}

// SoCoordinateElement: storing and reading the current coordinates.
#include "scene/SoCoordinateElement.h"

#include "scene/SoCoordinate3.h"
#include "scene/SoState.h"

#include <memory>

// The node is being visited, so the action holds one reference on it: a
// second means a group or the application holds it too.
SoCoordinateElement::SoCoordinateElement(const SoCoordinate3& node)
    : node(&node), owned(node.getRefCount() > 1) {
  node.ref();
}

SoCoordinateElement::~SoCoordinateElement() {
  if (owned)
    node->unref();
  else
    node->unrefNoDelete();
}

int SoCoordinateElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

const std::vector<SbVec3f>& SoCoordinateElement::get(const SoState* state) {
  static const std::vector<SbVec3f> none;
  auto element = static_cast<const SoCoordinateElement*>(state->getElement(slot()));
  return element ? element->node->point : none;
}

void SoCoordinateElement::set(SoState* state, const SoCoordinate3& node) {
  state->setElement(slot(), std::make_shared<SoCoordinateElement>(node));
}

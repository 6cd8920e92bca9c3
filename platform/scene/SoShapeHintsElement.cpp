// SoShapeHintsElement: storing and reading the current shape hints.
#include "scene/SoShapeHintsElement.h"

#include "scene/SoState.h"

#include <memory>

// Keeps both hints as one element in a slot registered on first use, so set replaces the pair
// together and a pop brings the former pair back.
int SoShapeHintsElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

const SoShapeHintsElement& SoShapeHintsElement::get(const SoState* state) {
  static const SoShapeHintsElement fallback(SoShapeHints::UNKNOWN_ORDERING, SoShapeHints::UNKNOWN_SHAPE_TYPE);
  // The unchecked cast holds because slot() is private and set stores only this type there.
  auto element = static_cast<const SoShapeHintsElement*>(state->getElement(slot()));
  return element ? *element : fallback;
}

void SoShapeHintsElement::set(SoState* state, SoShapeHints::VertexOrdering vertexOrdering,
                              SoShapeHints::ShapeType shapeType) {
  state->setElement(slot(), std::make_shared<SoShapeHintsElement>(vertexOrdering, shapeType));
}

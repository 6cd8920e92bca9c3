// SoModelMatrixElement: reading and composing the model matrix in a state.
#include "scene/SoModelMatrixElement.h"

#include "scene/SoState.h"

#include <memory>

// Keeps the model matrix in its own state slot, where mult reads the current matrix, composes it
// and stores the product as a new element.
int SoModelMatrixElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

const SbMatrix& SoModelMatrixElement::get(const SoState* state) {
  static const SbMatrix identity;
  auto element = static_cast<const SoModelMatrixElement*>(state->getElement(slot()));
  return element ? element->matrix : identity;
}

// The product is complete before set replaces the element that get's reference points into.
void SoModelMatrixElement::mult(SoState* state, const SbMatrix& local) {
  set(state, get(state) * local);
}

void SoModelMatrixElement::set(SoState* state, const SbMatrix& matrix) {
  state->setElement(slot(), std::make_shared<SoModelMatrixElement>(matrix));
}

// SoDrawStyleElement: storing and reading the current draw style.
#include "scene/SoDrawStyleElement.h"

#include "scene/SoState.h"

#include <memory>

// Every set stores a new element with constant fields under the one slot this class registers, and
// get reads that slot back.
int SoDrawStyleElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

const SoDrawStyleElement& SoDrawStyleElement::get(const SoState* state) {
  // Static because get returns a reference, which must stay valid after the call.
  static const SoDrawStyleElement fallback(SoDrawStyle::FILLED, 0, 0);
  auto element = static_cast<const SoDrawStyleElement*>(state->getElement(slot()));
  return element ? *element : fallback;
}

void SoDrawStyleElement::set(SoState* state, SoDrawStyle::Style style, float lineWidth,
                             float pointSize) {
  state->setElement(slot(), std::make_shared<SoDrawStyleElement>(style, lineWidth, pointSize));
}

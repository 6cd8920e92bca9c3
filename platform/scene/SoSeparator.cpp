// SoSeparator: traversal inside a pushed state.
#include "scene/SoSeparator.h"

#include "scene/SoAction.h"
#include "scene/SoState.h"

SoSeparator::SoSeparator() = default;

SoSeparator::~SoSeparator() = default;

void SoSeparator::doAction(SoAction* action) {
  SoState* state = action->getState();
  state->push();
  SoGroup::doAction(action);
  state->pop();
}

bool SoSeparator::affectsState() const { return false; }

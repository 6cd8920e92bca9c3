// SoSeparator: traversal inside a pushed state.
#include "scene/SoSeparator.h"

#include "scene/SoAction.h"
#include "scene/SoState.h"

// Brackets the children's traversal with a push and a pop on the action's state, so each
// beginChildren needs its endChildren.
SoSeparator::SoSeparator() = default;

SoSeparator::~SoSeparator() = default;

void SoSeparator::beginChildren(SoAction* action) { action->getState()->push(); }

void SoSeparator::endChildren(SoAction* action) { action->getState()->pop(); }

bool SoSeparator::passesChildState() const { return false; }

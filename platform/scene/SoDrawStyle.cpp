// SoDrawStyle: sets the draw style of the traversal state.
#include "scene/SoDrawStyle.h"

#include "scene/SoAction.h"
#include "scene/SoDrawStyleElement.h"

SoDrawStyle::~SoDrawStyle() = default;

void SoDrawStyle::doAction(SoAction* action) {
  SoDrawStyleElement::set(action->getState(), style, lineWidth, pointSize);
}

bool SoDrawStyle::affectsState() const { return true; }

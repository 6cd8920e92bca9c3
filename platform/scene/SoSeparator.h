// SoSeparator: a group whose children's changes to the traversal state end with it.
#pragma once

#include "scene/SoGroup.h"

class SoSeparator : public SoGroup {
public:
  SoSeparator();

  // Pushes the action's state, traverses the children, pops it again.
  void doAction(SoAction* action) override;
  // Nothing inside a separator reaches the nodes after it.
  bool affectsState() const override;

protected:
  ~SoSeparator() override;
};

// SoSeparator: a group whose children's changes to the traversal state end with it.
#pragma once

#include "scene/SoGroup.h"

class SoSeparator : public SoGroup {
public:
  SoSeparator();

  // The action's state is pushed before the children and popped after them.
  void beginChildren(SoAction* action) override;
  void endChildren(SoAction* action) override;

protected:
  ~SoSeparator() override;

  // Nothing inside a separator reaches the nodes after it.
  bool passesChildState() const override;
};

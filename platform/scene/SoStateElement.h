// SoStateElement: one kind of traversal state (a transform, a material, ...) held in an SoState slot.
#pragma once

// Elements are immutable once stored: a node that changes a piece of state
// stores a new element, so a pushed frame can share the elements of the frame
// below without copying them.
class SoStateElement {
public:
  virtual ~SoStateElement();
};

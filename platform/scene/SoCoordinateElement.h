// SoCoordinateElement: the traversal state's current coordinates.
#pragma once

#include "scene/SbVec3f.h"
#include "scene/SoStateElement.h"

#include <vector>

class SoState;

// The element keeps its own copy of the points: a node changed or deleted
// while the traversal goes on cannot pull them away from the shapes after it.
class SoCoordinateElement : public SoStateElement {
public:
  explicit SoCoordinateElement(std::vector<SbVec3f> points) : points(std::move(points)) {}

  // Empty before any coordinate node.
  static const std::vector<SbVec3f>& get(const SoState* state);
  static void set(SoState* state, std::vector<SbVec3f> points);

  const std::vector<SbVec3f> points;

private:
  static int slot();
};

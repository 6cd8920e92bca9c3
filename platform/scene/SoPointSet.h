// SoPointSet: a shape of points taken in order from the current coordinates.
#pragma once

#include "scene/SoNode.h"

// The points are coordinates startIndex, startIndex + 1, ...: numPoints of
// them, or all that follow startIndex when numPoints is -1; those past the
// end of the coordinates are left out, and a negative startIndex counts as
// 0. With any binding but OVERALL, the k-th point of the set takes colour k
// (there is no index to pick by).
class SoPointSet : public SoNode {
public:
  SoPointSet() = default;

  int numPoints = -1;
  int startIndex = 0;

  // Hands the points to an SoPrimitiveAction; other actions pass it by.
  void doAction(SoAction* action) override;

protected:
  ~SoPointSet() override;
};

// SoIndexedLineSet: a shape of polylines whose corners are indexes into the current coordinates.
#pragma once

#include "scene/SoNode.h"

#include <vector>

// coordIndex lists the corners of each polyline in order, polylines
// separated by -1 (a final -1 may be left out); a polyline is open. One with
// an index outside the current coordinates is left out whole, and so is one
// of fewer than 2 corners. Colours are bound as SoMaterialBinding describes,
// a polyline counting as a face: PER_FACE gives each polyline one colour.
class SoIndexedLineSet : public SoNode {
public:
  SoIndexedLineSet() = default;

  std::vector<int> coordIndex;
  std::vector<int> materialIndex;

  // Hands the polylines to an SoPrimitiveAction; other actions pass it by.
  void doAction(SoAction* action) override;

protected:
  ~SoIndexedLineSet() override;
};

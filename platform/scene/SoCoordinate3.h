// SoCoordinate3: a node holding the 3D points that the indexed shapes and point sets after it refer to.
#pragma once

#include "scene/SbVec3f.h"
#include "scene/SoNode.h"

#include <vector>

// The points replace the current coordinates for the shapes after the node
// (within its separator); shapes refer to them by index.
class SoCoordinate3 : public SoNode {
public:
  SoCoordinate3() = default;

  std::vector<SbVec3f> point;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoCoordinate3() override;
};

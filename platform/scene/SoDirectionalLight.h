// SoDirectionalLight: light from one direction, as from a far sun.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbVec3f.h"
#include "scene/SoNode.h"

// direction is where the light travels, in the light node's coordinates.
class SoDirectionalLight : public SoNode {
public:
  SoDirectionalLight() = default;

  SbVec3f direction{0, 0, -1};
  SbColor color{1, 1, 1};
  float intensity = 1;
  bool on = true;

  // Hands the light to an SoPrimitiveAction; other actions pass it by.
  void doAction(SoAction* action) override;
  // A light before a path's node is visited for the tail, as
  // transforms are.
  bool affectsState() const override;
};

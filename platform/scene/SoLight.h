// SoLight: the base of the lights, a colour and intensity that the traversal hands to the action.
#pragma once

#include "scene/SbColor.h"
#include "scene/SoNode.h"

// A light shines on every lit shape of the scene, before it or after it in
// the graph (a flat drawing has one set of lights for the whole scene).
// color times intensity is what the light gives; a light that is not on
// gives nothing. Positions and directions are in the light node's
// coordinates, which the traversal's transform takes to world coordinates.
class SoLight : public SoNode {
public:
  enum Kind { DIRECTIONAL, POINT, SPOT, AMBIENT };
  virtual Kind getKind() const = 0;

  SbColor color{1, 1, 1};
  float intensity = 1;
  bool on = true;

  // Hands the light to an SoPrimitiveAction; other actions pass it by.
  void doAction(SoAction* action) override;
  // A light before a path's node is visited for the tail, as
  // transforms are.
  bool affectsState() const override;

protected:
  SoLight() = default;
};

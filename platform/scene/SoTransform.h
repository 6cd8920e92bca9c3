// SoTransform: a node that moves, turns and scales the nodes after it.
#pragma once

#include "scene/SbMatrix.h"
#include "scene/SbVec3f.h"
#include "scene/SoNode.h"

// The node's matrix scales by scaleFactor and turns by rotation, both about
// center, then moves by translation:
//   T(translation) * T(center) * rotation * S(scaleFactor) * T(-center).
// It composes onto the current transform, so it acts in the coordinates the
// nodes before it set up. rotation is a rotation matrix; setRotation makes
// one from an axis and an angle. SoMatrixTransform takes any matrix.
class SoTransform : public SoNode {
public:
  SoTransform() = default;

  SbVec3f translation;
  SbMatrix rotation;
  SbVec3f scaleFactor{1, 1, 1};
  SbVec3f center;

  // A turn by angle radians about axis (right-handed).
  void setRotation(const SbVec3f& axis, float angle);
  SbMatrix getMatrix() const;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoTransform() override;
};

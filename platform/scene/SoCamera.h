// SoCamera: the base of the cameras, a viewpoint that looks down its local -Z with +Y up.
#pragma once

#include "scene/SbMatrix.h"
#include "scene/SbVec3f.h"
#include "scene/SoNode.h"

// The camera sits at position and is turned by orientation (a rotation
// matrix); in its own coordinates it looks down -Z with +Y up. Both are in
// the coordinates of the camera node, which the traversal's transform takes
// to world coordinates. nearDistance and farDistance bound the view volume
// along the viewing direction; aspectRatio is width over height of the view.
class SoCamera : public SoNode {
public:
  enum Kind { PERSPECTIVE, ORTHOGRAPHIC };
  virtual Kind getKind() const = 0;

  SbVec3f position{0, 0, 1};
  SbMatrix orientation;
  float nearDistance = 1;
  float farDistance = 10;
  float aspectRatio = 1;

  // Hands the camera to an SoPrimitiveAction; other actions pass it by.
  void doAction(SoAction* action) override;
  // A camera before a path's node is visited for the tail, as
  // transforms are.
  bool affectsState() const override;

  // The matrix from the camera's own coordinates to its node's coordinates.
  SbMatrix getCameraMatrix() const {
    return SbMatrix::translation(position) * orientation;
  }

protected:
  SoCamera() = default;
};

// SoPerspectiveCamera: a camera whose view narrows to its eye.
#pragma once

#include "scene/SoCamera.h"

class SoPerspectiveCamera : public SoCamera {
public:
  SoPerspectiveCamera() = default;
  Kind getKind() const override { return PERSPECTIVE; }

  // The whole vertical angle of the view, in radians.
  float heightAngle = 0.785398f;
};

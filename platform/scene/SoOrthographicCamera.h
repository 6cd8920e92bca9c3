// SoOrthographicCamera: a camera with parallel lines of sight.
#pragma once

#include "scene/SoCamera.h"

class SoOrthographicCamera : public SoCamera {
public:
  SoOrthographicCamera() = default;
  Kind getKind() const override { return ORTHOGRAPHIC; }

  // The whole height of the view, in the camera's units.
  float height = 2;
};

// SoPointLight: light from one point, shining alike in every direction, as from a bulb.
#pragma once

#include "scene/SbVec3f.h"
#include "scene/SoLight.h"

// location is in the light node's coordinates. attenuation holds the
// constant, linear and quadratic terms of the fall-off with distance d: the
// light is divided by constant + linear d + quadratic d^2 (distances in
// world units). The default (1, 0, 0) does not fall off; a file that follows
// the inverse square law gives (0, 0, 1). All three 0 count as the default.
// range, when above 0, is where the light ends, fading to nothing on the way
// as glTF's lights do: times (1 - (d / range)^4)^2 within it, nothing
// beyond.
class SoPointLight : public SoLight {
public:
  SoPointLight() = default;
  Kind getKind() const override;

  SbVec3f location{0, 0, 1};
  SbVec3f attenuation{1, 0, 0};
  float range = 0;
};

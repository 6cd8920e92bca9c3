// SoDirectionalLight: light from one direction, as from a far sun.
#pragma once

#include "scene/SbVec3f.h"
#include "scene/SoLight.h"

// direction is where the light travels, in the light node's coordinates.
class SoDirectionalLight : public SoLight {
public:
  SoDirectionalLight() = default;
  Kind getKind() const override;

  SbVec3f direction{0, 0, -1};
};

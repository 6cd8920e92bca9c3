// SoAmbientLight: light from everywhere at once, which lights every face alike whichever way it turns.
#pragma once

#include "scene/SoLight.h"

// A lit face adds its own colour times the ambient light's colour and
// intensity to what the other lights give it.
class SoAmbientLight : public SoLight {
public:
  SoAmbientLight() = default;
  Kind getKind() const override;
};

// SoSpotLight: its kind, out of line so that the class has one home.
#include "scene/SoSpotLight.h"

SoLight::Kind SoSpotLight::getKind() const { return SPOT; }

// SoDirectionalLight: its kind, out of line so that the class has one home.
#include "scene/SoDirectionalLight.h"

SoLight::Kind SoDirectionalLight::getKind() const { return DIRECTIONAL; }

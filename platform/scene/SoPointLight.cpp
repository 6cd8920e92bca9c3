// SoPointLight: its kind, out of line so that the class has one home.
#include "scene/SoPointLight.h"

SoLight::Kind SoPointLight::getKind() const { return POINT; }

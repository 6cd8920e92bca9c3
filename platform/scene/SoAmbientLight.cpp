// SoAmbientLight: its kind, out of line so that the class has one home.
#include "scene/SoAmbientLight.h"

SoLight::Kind SoAmbientLight::getKind() const { return AMBIENT; }

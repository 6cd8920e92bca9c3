// SoSpotLight: light from one point in a cone about a direction, as from a stage lamp.
#pragma once

#include "scene/SbVec3f.h"
#include "scene/SoLight.h"

// location and direction (where the cone's axis points) are in the light
// node's coordinates; attenuation and range take the light off with distance
// as for a point light. cutOffAngle is the angle between the axis and the cone's edge, in
// radians: nothing beyond it is lit. Within beamWidth of the axis (radians,
// at most cutOffAngle) the light is full; between beamWidth and cutOffAngle
// it fades out as glTF's cone does: with c the cosine of the angle off the
// axis, the square of (c - cos cutOffAngle) / (cos beamWidth - cos
// cutOffAngle). dropOffRate is the exponent of the cosine of the angle off
// the axis by which the light also weakens (fixed-function OpenGL's spot
// exponent); 0 keeps it even across the beam.
class SoSpotLight : public SoLight {
public:
  SoSpotLight() = default;
  Kind getKind() const override;

  SbVec3f location{0, 0, 1};
  SbVec3f direction{0, 0, -1};
  SbVec3f attenuation{1, 0, 0};
  float range = 0;
  float cutOffAngle = 0.785398f;
  float beamWidth = 0.785398f;
  float dropOffRate = 0;
};

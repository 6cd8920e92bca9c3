// VectorViewScale: how large the scene comes out on paper through its camera, in millimetres of the picture per scene unit.
#pragma once

#include "vectorize/VectorScene.h"

// The pipeline fits the camera's view into the picture (VectorView): this
// tells, for a picture of a given size, the part of it the view fills and
// the scale that gives, so that a drawing can be sized for a fixed scale
// (the view's part times the wanted scale over the one found here).
//
// An orthographic view has one scale everywhere. A perspective view has one
// only in each plane facing the camera: the scale given is that of the plane
// through the centre of the scene's bounds (the plane a camera that takes in
// the scene is aimed at), so what lies nearer the eye comes out larger and
// what lies farther smaller. A scene without a camera is seen as the
// pipeline sees it, through a perspective camera of its own.
struct VectorViewScale {
  // False when no scale can be told (problem says why, in words).
  bool valid = false;
  bool perspective = false;
  // The part of the picture that the view fills, millimetres, centred in it.
  double viewportWidth = 0, viewportHeight = 0;
  // Millimetres on paper per unit of the scene's coordinates, in the plane
  // described above.
  double millimetresPerUnit = 0;
  const char* problem = "";

  static VectorViewScale of(const VectorScene& scene, double pictureWidth, double pictureHeight);
};

// SoCameraFitter: places a perspective camera so that a box is wholly in its view, seen from a given side.
#pragma once

#include "scene/SbBox3f.h"
#include "scene/SbVec3f.h"

class SoPerspectiveCamera;

class SoCameraFitter {
public:
  // Turns the camera to look along -towardEye with up as near its up as
  // can be (any other up when the two are parallel), with aspect ratio 1,
  // and moves it back from the box's centre just far enough for all of the
  // box to lie inside its view, with a small margin; near and far distances
  // enclose the box. The camera's heightAngle is kept (it must lie between 0
  // and pi). Returns false, changing nothing, for an empty box or a zero
  // towardEye. All in the coordinates of the box.
  static bool fit(SoPerspectiveCamera& camera, const SbBox3f& box, const SbVec3f& towardEye,
                  const SbVec3f& up);
};

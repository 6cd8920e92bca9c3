// VectorRasterFrame: the part of the view that the hidden-surface raster covers, fitted around the scene.
#pragma once

#include "vectorize/VectorScene.h"
#include "vectorize/VectorView.h"

// A scene seldom fills its view: a camera fitted to the scene's bounding
// sphere leaves a margin all round, and a wide model on an upright page
// fills half of it. A raster over the whole view would give many of its
// pixels to empty paper and fewer to each face, and every face that is then
// nearest at no pixel centre costs an exact cut. The frame is the box
// around the scene's corners as the view sees them, with a margin of two
// pixels, so that the raster's pixels lie over the scene.
struct VectorRasterFrame {
  // Fractions of the viewport's width and height, 0..1 from its lower left.
  double x0 = 0, y0 = 0, x1 = 1, y1 = 1;

  // The whole view where the scene spans four fifths of the view's long
  // side or more, where a corner lies at or behind the eye's plane (its
  // place on the screen bounds nothing) or where the scene leaves nothing of
  // the view.
  static VectorRasterFrame around(const VectorScene& scene, const VectorView& view, int longSide,
                                  int threads);
};

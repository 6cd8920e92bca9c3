// VectorView: the camera through which the pipeline sees the scene, and where its view lies in the picture.
#pragma once

#include "vectorize/VectorScene.h"

// The scene's camera, or, when it has none, a perspective camera that views
// the whole scene: it looks down -Z at the centre of the scene's bounding
// sphere, from far enough that the sphere fits the view, with the aspect
// ratio of the picture, so the scene fills it.
//
// The camera's view (aspect ratio width over height) is fitted into the
// picture, as large as fits, centred: viewportLeft .. + viewportWidth and
// viewportBottom .. + viewportHeight in picture millimetres hold what the
// camera sees, normalised device coordinates -1..1 mapped onto them.
//
// Clip coordinates are those of OpenGL: the view volume is -w <= x, y, z <= w,
// near plane at z = -w. A camera's values that make no view are replaced by
// workable ones: a perspective near distance of 0 or less by a thousandth of
// the far distance, a far distance not beyond the near one by no far plane at
// all (a million times the near distance), a height angle outside 0..pi or a
// height of 0 or less by the defaults, an aspect ratio of 0 or less by the
// picture's.
class VectorView {
public:
  VectorView(const VectorScene& scene, double pictureWidth, double pictureHeight);

  bool isPerspective() const { return perspective; }
  void toClip(const SbVec3f& point, double clip[4]) const;
  // Row r of the matrix toClip applies (clip[r] = row . (x, y, z, 1)).
  const double* clipRow(int r) const { return worldToClip[r]; }
  // A depth that grows with the distance from the eye and, for a plane,
  // changes linearly across the screen: -1/w in perspective, z/w otherwise.
  double depth(const double clip[4]) const {
    return perspective ? -1.0 / clip[3] : clip[2] / clip[3];
  }
  // Whether the side of a face whose normal is given looks towards the eye.
  bool facesViewer(const SbVec3f& pointOnFace, const SbVec3f& normal) const;
  // Whether a one-sided face is seen from behind (or edge on), where it is
  // not drawn.
  bool seesBack(const VectorScene::Triangle& face) const;
  // The viewing direction in world coordinates (unit length): the headlight's.
  SbVec3f getViewDirection() const { return viewDirection; }
  // The camera that was used, in world terms.
  const VectorScene::Camera& getCamera() const { return camera; }

  double viewportLeft = 0, viewportBottom = 0, viewportWidth = 0, viewportHeight = 0;

private:
  VectorScene::Camera camera;
  bool perspective = true;
  double worldToClip[4][4];
  SbVec3f eye;
  SbVec3f viewDirection;
};

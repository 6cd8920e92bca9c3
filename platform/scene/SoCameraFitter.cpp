// SoCameraFitter: the camera's frame from its direction, and the distance at which every box corner is in view.
#include "scene/SoCameraFitter.h"

#include "scene/SoPerspectiveCamera.h"

#include <algorithm>
#include <cmath>

bool SoCameraFitter::fit(SoPerspectiveCamera& camera, const SbBox3f& given,
                         const SbVec3f& towardEye, const SbVec3f& up) {
  SbVec3f back = towardEye;
  if (given.isEmpty() || back.normalize() == 0) return false;
  // A box without size (a single point) is seen as a unit cube around it.
  const SbVec3f half(0.5f, 0.5f, 0.5f);
  const SbBox3f box = given.getSize() == SbVec3f()
                          ? SbBox3f(given.getCenter() - half, given.getCenter() + half)
                          : given;
  SbVec3f upward = up - back * up.dot(back);
  if (upward.normalize() < 1e-6f) {
    const SbVec3f other = std::abs(back[1]) < 0.9f ? SbVec3f(0, 1, 0) : SbVec3f(0, 0, -1);
    upward = other - back * other.dot(back);
    upward.normalize();
  }
  const SbVec3f right = upward.cross(back);

  // In the camera's frame around the centre, a corner (x, y, z) is in view
  // from distance d when |x| and |y| are at most tan(angle / 2) * (d - z).
  const float margin = 1.05f;
  const double slope = std::tan(camera.heightAngle / 2);
  const SbVec3f center = box.getCenter();
  const float radius = box.getSize().length() / 2;
  double distance = 0;
  for (int i = 0; i < 8; ++i) {
    const SbVec3f offset = box.getCorner(i) - center;
    const double x = offset.dot(right), y = offset.dot(upward), z = offset.dot(back);
    distance = std::max(distance, margin * std::max(std::abs(x), std::abs(y)) / slope + z);
    distance = std::max(distance, z + 0.01 * radius);
  }
  double nearest = INFINITY, farthest = 0;
  for (int i = 0; i < 8; ++i) {
    const double depth = distance - (box.getCorner(i) - center).dot(back);
    nearest = std::min(nearest, depth);
    farthest = std::max(farthest, depth);
  }

  camera.position = center + back * static_cast<float>(distance);
  const float columns[3][3] = {{right[0], right[1], right[2]},
                               {upward[0], upward[1], upward[2]},
                               {back[0], back[1], back[2]}};
  camera.orientation.makeIdentity();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) camera.orientation[r][c] = columns[c][r];
  camera.nearDistance = static_cast<float>(nearest * 0.9);
  camera.farDistance = static_cast<float>(farthest * 1.1);
  camera.aspectRatio = 1;
  return true;
}

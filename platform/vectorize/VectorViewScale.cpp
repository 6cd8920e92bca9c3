// VectorViewScale: the view fitted into the picture, the height it shows in the scale plane, their ratio.
#include "vectorize/VectorViewScale.h"

#include "vectorize/VectorView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The centre of the box around every point of the scene; false for none.
bool boundsCentre(const VectorScene& scene, SbVec3f& centre) {
  double low[3], high[3];
  for (int i = 0; i < 3; ++i) {
    low[i] = std::numeric_limits<double>::infinity();
    high[i] = -low[i];
  }
  auto add = [&](const SbVec3f& p) {
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(p[i])) return;
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], double(p[i]));
      high[i] = std::max(high[i], double(p[i]));
    }
  };
  for (const auto& t : scene.triangles)
    for (const SbVec3f& p : t.points) add(p);
  for (const auto& v : scene.lineVertices) add(v.point);
  for (const auto& p : scene.points) add(p.position);
  if (!(low[0] <= high[0])) return false;
  centre = SbVec3f(float((low[0] + high[0]) / 2), float((low[1] + high[1]) / 2),
                   float((low[2] + high[2]) / 2));
  return true;
}

}  // namespace

VectorViewScale VectorViewScale::of(const VectorScene& scene, double pictureWidth,
                                    double pictureHeight) {
  VectorViewScale result;
  if (!(pictureWidth > 0 && pictureHeight > 0)) {
    result.problem = "the drawing area has no size";
    return result;
  }
  VectorView view(scene, pictureWidth, pictureHeight);
  const VectorScene::Camera& camera = view.getCamera();
  result.perspective = view.isPerspective();
  result.viewportWidth = view.viewportWidth;
  result.viewportHeight = view.viewportHeight;

  // The height of the view in scene units, in the scale plane. The camera's
  // matrix may scale: its y axis carries that scale to the scene.
  double worldHeight = 0;
  if (result.perspective) {
    SbVec3f centre;
    if (!boundsCentre(scene, centre)) {
      result.problem = "the scene draws nothing";
      return result;
    }
    SbVec3f eye(camera.toWorld[0][3], camera.toWorld[1][3], camera.toWorld[2][3]);
    double distance = (centre - eye).dot(view.getViewDirection());
    if (!(distance > 0)) {
      result.problem = "the centre of the scene lies behind the camera";
      return result;
    }
    double angle = camera.heightAngle;
    if (!(angle > 0 && angle < 3.14159)) angle = VectorScene::Camera().heightAngle;
    worldHeight = 2 * distance * std::tan(angle / 2);
  } else {
    double height = camera.height > 0 && std::isfinite(camera.height) ? camera.height : 2.0;
    double yx = camera.toWorld[0][1], yy = camera.toWorld[1][1], yz = camera.toWorld[2][1];
    double axis = std::sqrt(yx * yx + yy * yy + yz * yz);
    worldHeight = height * (axis > 0 ? axis : 1);
  }
  if (!(worldHeight > 0 && std::isfinite(worldHeight)) || !(result.viewportHeight > 0)) {
    result.problem = "the camera shows no extent";
    return result;
  }
  result.millimetresPerUnit = result.viewportHeight / worldHeight;
  result.valid = std::isfinite(result.millimetresPerUnit) && result.millimetresPerUnit > 0;
  if (!result.valid) result.problem = "the camera shows no extent";
  return result;
}

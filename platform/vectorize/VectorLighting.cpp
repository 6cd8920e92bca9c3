// VectorLighting: the lights in world terms and the diffuse term of each face.
#include "vectorize/VectorLighting.h"

#include <algorithm>
#include <cmath>

VectorLighting::VectorLighting(const VectorScene& scene, const VectorView& view) : view(view) {
  auto add = [this](const SbVec3f& direction, const SbColor& color) {
    double d[3] = {direction[0], direction[1], direction[2]};
    double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(length > 0) || !std::isfinite(length)) return;
    Light light;
    for (int i = 0; i < 3; ++i) {
      light.towards[i] = -d[i] / length;
      light.color[i] = color[i];
    }
    lights.push_back(light);
  };
  if (scene.lights.empty()) {
    add(view.getViewDirection(), SbColor(1, 1, 1));
    return;
  }
  for (const VectorScene::Light& light : scene.lights)
    if (light.on) add(light.direction, light.color);
}

SbColor VectorLighting::shade(const VectorScene::Triangle& t) const {
  if (!t.lit) return t.color;
  const SbVec3f& a = t.points[0];
  const SbVec3f& b = t.points[1];
  const SbVec3f& c = t.points[2];
  double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0) || !std::isfinite(length)) return t.color;
  for (double& x : n) x /= length;
  SbVec3f normal(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
  if (!view.facesViewer(a, normal))
    for (double& x : n) x = -x;
  float sum[3] = {0, 0, 0};
  for (const Light& light : lights) {
    double cosine = n[0] * light.towards[0] + n[1] * light.towards[1] + n[2] * light.towards[2];
    if (cosine <= 0) continue;
    for (int i = 0; i < 3; ++i) sum[i] += static_cast<float>(cosine) * light.color[i];
  }
  SbColor result;
  for (int i = 0; i < 3; ++i) result[i] = std::clamp(t.color[i] * sum[i], 0.0f, 1.0f);
  return result;
}

// VectorLighting: the lights in world terms and what each gives a face at its centre.
#include "vectorize/VectorLighting.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// v normalised into out; false for a vector of no length or no number.
bool unit(const SbVec3f& v, double out[3]) {
  double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                            static_cast<double>(v[2]) * v[2]);
  // Written as a negation so that a length of no number fails as well; out is left untouched then.
  if (!(length > 0) || !std::isfinite(length)) return false;
  for (int i = 0; i < 3; ++i) out[i] = v[i] / length;
  return true;
}

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// Turns the scene's lights into the form shade reads, in the scene's order, leaving out those that
// can't be used. The headlight stands in only when the scene has no lights at all: if all are
// switched off, the list stays empty and lit faces with an area come out black.
VectorLighting::VectorLighting(const VectorScene& scene, const VectorView& view) : view(view) {
  auto add = [this](const VectorScene::Light& source) {
    Light light{};
    light.kind = source.kind;
    // A light of no number gives nothing, rather than a colour of no number.
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(source.color[i]) || !std::isfinite(source.location[i]) ||
          !std::isfinite(source.attenuation[i]))
        return;
    // 0 stands for no limit: shade fades a light by distance only when its range is above 0.
    light.range = source.range > 0 && std::isfinite(source.range) ? source.range : 0;
    for (int i = 0; i < 3; ++i) {
      light.color[i] = source.color[i];
      light.location[i] = source.location[i];
      light.attenuation[i] = source.attenuation[i];
    }
    // With all three factors 0 the fall-off would be 0 and shade would skip the light; a constant
    // 1 leaves its strength the same at any distance.
    if (!(light.attenuation[0] || light.attenuation[1] || light.attenuation[2]))
      light.attenuation[0] = 1;
    switch (source.kind) {
      case VectorScene::Light::DIRECTIONAL:
        if (!unit(source.direction, light.towards)) return;
        // The direction is the way the light travels; shade needs the way from the face to the
        // light.
        for (double& x : light.towards) x = -x;
        break;
      case VectorScene::Light::POINT:
        break;
      case VectorScene::Light::SPOT: {
        if (!unit(source.direction, light.axis)) return;
        const double cutOff = std::clamp(static_cast<double>(source.cutOffAngle), 0.0, pi);
        // Held to the cut-off angle at most, so cosBeam is never below cosCutOff and shade's blend
        // between them runs the right way.
        const double beam = std::clamp(static_cast<double>(source.beamWidth), 0.0, cutOff);
        light.cosCutOff = std::cos(cutOff);
        light.cosBeam = std::cos(beam);
        light.dropOff = std::max(0.0, static_cast<double>(source.dropOffRate));
        break;
      }
      case VectorScene::Light::AMBIENT:
        break;
    }
    lights.push_back(light);
  };
  if (scene.lights.empty()) {
    VectorScene::Light headlight;
    headlight.direction = view.getViewDirection();
    add(headlight);
    return;
  }
  for (const VectorScene::Light& light : scene.lights)
    if (light.on) add(light);
}

// Flat shading: one normal and one centre for the whole face, the strengths of the lights summed
// there per channel, then multiplied by the face's own colour.
SbColor VectorLighting::shade(const VectorScene::Triangle& t) const {
  if (!t.lit) return t.color;
  const SbVec3f& a = t.points[0];
  const SbVec3f& b = t.points[1];
  const SbVec3f& c = t.points[2];
  double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  double length = std::sqrt(dot(n, n));
  // The cross product's length is twice the face's area, so a face without area has no normal and
  // keeps its own colour.
  if (!(length > 0) || !std::isfinite(length)) return t.color;
  for (double& x : n) x /= length;
  SbVec3f normal(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
  // The normal follows the order of the corners; turning it to the viewer lights the side that is
  // seen, whichever order they came in.
  if (!view.facesViewer(a, normal))
    for (double& x : n) x = -x;
  double centre[3];
  for (int i = 0; i < 3; ++i) centre[i] = (static_cast<double>(a[i]) + b[i] + c[i]) / 3;
  float sum[3] = {0, 0, 0};
  for (const Light& light : lights) {
    double strength;
    if (light.kind == VectorScene::Light::AMBIENT) {
      strength = 1;
    } else if (light.kind == VectorScene::Light::DIRECTIONAL) {
      // The cosine between normal and light; it is negative for a light behind the face, which the
      // check before summing drops.
      strength = dot(n, light.towards);
    } else {
      double towards[3];
      for (int i = 0; i < 3; ++i) towards[i] = light.location[i] - centre[i];
      const double distance = std::sqrt(dot(towards, towards));
      // A light exactly at the centre has no direction to measure, and the division below needs a
      // distance above 0.
      if (!(distance > 0) || !std::isfinite(distance)) continue;
      for (double& x : towards) x /= distance;
      strength = dot(n, towards);
      if (strength <= 0) continue;
      const double fallOff = light.attenuation[0] + light.attenuation[1] * distance +
                             light.attenuation[2] * distance * distance;
      if (!(fallOff > 0)) continue;
      strength /= fallOff;
      if (light.range > 0) {
        // Fades smoothly to 0 at the range: at distance 5 of 10, reach is 0.5, fade is 0.9375 and
        // the strength is multiplied by about 0.88.
        const double reach = distance / light.range;
        if (reach >= 1) continue;
        const double fade = 1 - reach * reach * reach * reach;
        strength *= fade * fade;
      }
      if (light.kind == VectorScene::Light::SPOT) {
        const double offAxis = -dot(towards, light.axis);  // cosine of the angle off the axis
        // Cosines shrink as angles grow, so a smaller cosine lies outside the cone.
        if (offAxis < light.cosCutOff) continue;
        if (light.dropOff > 0) strength *= std::pow(std::max(0.0, offAxis), light.dropOff);
        if (offAxis < light.cosBeam) {
          // Falls from 1 at the beam's edge to 0 at the cut-off: cosines of 0.9 and 0.5 with
          // offAxis 0.7 give 0.5, so a quarter of the strength. If both angles are equal, no
          // offAxis gets here, so the divisor isn't 0.
          const double edge = (offAxis - light.cosCutOff) / (light.cosBeam - light.cosCutOff);
          strength *= edge * edge;
        }
      }
    }
    if (!(strength > 0)) continue;
    for (int i = 0; i < 3; ++i) sum[i] += static_cast<float>(strength) * light.color[i];
  }
  SbColor result;
  for (int i = 0; i < 3; ++i) {
    // The sum may pass 1, and only the product is capped: 0.25 under a sum of 3 gives 0.75, while
    // 0.5 gives 1.5 and becomes 1.
    const float component = t.color[i] * sum[i];
    result[i] = component > 0 ? std::min(component, 1.0f) : 0.0f;  // no number: 0
  }
  return result;
}

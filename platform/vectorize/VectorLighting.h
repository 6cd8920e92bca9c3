// VectorLighting: the flat shading of faces by the scene's lights (directional, point, spot, ambient), or a headlight.
#pragma once

#include "vectorize/VectorScene.h"
#include "vectorize/VectorView.h"

#include <vector>

// The fixed-function model, once per face at its centre: a lit face takes
// its colour times the sum, over the lights that are on, of what each gives,
// each component at most 1:
//   - an ambient light gives its colour (times intensity) whichever way the
//     face turns;
//   - a directional, point or spot light gives its colour times the cosine
//     between the face's normal and the direction from the centre towards
//     the light (nothing from a light behind the face); a point or spot
//     light divided by its attenuation (constant + linear d + quadratic d^2,
//     d the centre's distance from it; all three 0 count as 1), and with a
//     range r above 0 times (1 - (d / r)^4)^2, nothing beyond r; a spot
//     light nothing beyond its cut-off angle, and within it times the
//     cosine off its axis to the power of its drop-off rate and, between its
//     beam width and cut-off angle, the square of where that cosine lies
//     between their cosines (glTF's inner and outer cone).
// Without an ambient light there is no ambient term: a face turned away from
// every light is black, as in a z-buffer render with the same lights. The
// scene's lights are used when it has any (those that are off give nothing);
// a scene without lights gets a white headlight along the viewing direction.
//
// Lighting is two-sided: a face seen from its back is lit as if seen from the
// front (its normal turned towards the eye), because our shapes carry no
// promise of being closed or consistently wound, and a sheet seen from
// behind would otherwise print black.
//
// A face that asks for no lighting keeps its own colour.
class VectorLighting {
public:
  VectorLighting(const VectorScene& scene, const VectorView& view);

  SbColor shade(const VectorScene::Triangle& triangle) const;

private:
  struct Light {
    VectorScene::Light::Kind kind;
    double towards[3];  // directional: unit vector towards the light
    double location[3];  // point, spot
    double axis[3];      // spot: unit vector along the cone's axis
    double attenuation[3];
    double range;  // 0: none
    double cosCutOff, cosBeam, dropOff;  // spot
    float color[3];
  };
  const VectorView& view;
  std::vector<Light> lights;
};

// VectorLighting: the flat shading of faces by the scene's directional lights, or a headlight.
#pragma once

#include "vectorize/VectorScene.h"
#include "vectorize/VectorView.h"

#include <vector>

// A lit face takes its colour times the sum, over the lights that are on, of
// the light's colour (times intensity) and the cosine between the face's
// normal and the direction towards the light (nothing from a light behind
// it), each component at most 1. There is no ambient term: a face turned
// away from every light is black, as in a z-buffer render with the same
// lights. The scene's lights are used when it has any (those that are off
// give nothing); a scene without lights gets a white headlight along the
// viewing direction.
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
    double towards[3];  // unit vector towards the light
    float color[3];
  };
  const VectorView& view;
  std::vector<Light> lights;
};

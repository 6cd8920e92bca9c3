// SoMaterial: a node that gives the shapes after it their colours.
#pragma once

#include "scene/SbColor.h"
#include "scene/SoNode.h"

#include <vector>

// diffuseColor is the list the shapes take their colours from (one colour
// for OVERALL binding, one per face or vertex for the others) and is lit by
// the scene's lights. A material given as emissive only, with diffuseColor
// empty or all black and some emissiveColor not black, glows in its own
// colour: the shapes take the emissive colours instead and are drawn unlit.
// Otherwise emissiveColor plays no part (a flat-shaded drawing has no use for
// a glow added on top of the shading). Both lists empty give the default
// light grey. transparency goes with the colours, 0 opaque, 1 wholly
// clear: one value for all, or one per colour, picked by the same index as
// the colour (an index past the end wraps around; an empty list is opaque).
// A corner's alpha is 1 - its transparency, a face's the mean of its
// corners'.
class SoMaterial : public SoNode {
public:
  SoMaterial() = default;

  std::vector<SbColor> diffuseColor{SbColor(0.8f, 0.8f, 0.8f)};
  std::vector<SbColor> emissiveColor;
  std::vector<float> transparency{0};

  // Whether the shapes take emissiveColor, unlit (see above).
  bool isEmissiveOnly() const;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoMaterial() override;
};

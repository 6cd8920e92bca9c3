// SoMaterialElement: the traversal state's list of shape colours and whether they are to be lit.
#pragma once

#include "scene/SbColor.h"
#include "scene/SoStateElement.h"

#include <vector>

class SoState;

// The colours are the ones a material hands to the shapes after it (its
// diffuse colours, or its emissive colours for a material given as emissive
// only); the shapes pick from them as the material binding says. lit is false
// for an emissive-only material: such a shape shows its colour unshaded.
class SoMaterialElement : public SoStateElement {
public:
  // An empty list stands for the default colour.
  SoMaterialElement(std::vector<SbColor> colors, bool lit, float transparency = 0);

  // The current material; before any material node, one light grey (0.8),
  // lit.
  static const SoMaterialElement& get(const SoState* state);
  static void set(SoState* state, std::vector<SbColor> colors, bool lit, float transparency = 0);

  int getNumColors() const { return static_cast<int>(colors.size()); }
  // Colour index; an index past the end wraps around, a negative one gives
  // the first colour, so a short list never leaves a shape without colour.
  const SbColor& getColor(int index) const;
  bool isLit() const { return lit; }
  // The material's transparency: 0 opaque, 1 wholly clear.
  float getTransparency() const { return transparency; }

  static SbColor defaultColor() { return SbColor(0.8f, 0.8f, 0.8f); }

private:
  static int slot();

  std::vector<SbColor> colors;
  bool lit;
  float transparency;
};

// SoIndexedShapeColors: picks the colour of each corner of an indexed shape from the material and its binding.
#pragma once

#include "scene/SbColor.h"
#include "scene/SoMaterialBinding.h"

#include <vector>

class SoMaterialElement;
class SoState;

// Follows SoMaterialBinding's rules for a shape with coordIndex and
// materialIndex; faces and corners are counted by the shape as it walks
// coordIndex.
class SoIndexedShapeColors {
public:
  SoIndexedShapeColors(const SoState* state, const std::vector<int>& coordIndex,
                       const std::vector<int>& materialIndex);

  // The colour of the corner at position of coordIndex, the corner-th corner
  // of the shape, in its face-th face.
  const SbColor& get(int position, int corner, int face) const;
  // The same corner's alpha: 1 - the transparency that goes with its colour.
  float getAlpha(int position, int corner, int face) const;

private:
  // The index into the material's lists that the binding picks.
  int indexOf(int position, int corner, int face) const;

  const SoMaterialElement& material;
  SoMaterialBinding::Binding binding;
  const std::vector<int>& coordIndex;
  const std::vector<int>& materialIndex;
};

// SoIndexedShapeColors: picks the colour of each corner of an indexed shape from the material and its binding.
#pragma once

#include "scene/SbColor.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoMaterialElement.h"

#include <vector>

class SoState;

// Follows SoMaterialBinding's rules for a shape with coordIndex and
// materialIndex; faces and corners are counted by the shape as it walks
// coordIndex.
class SoIndexedShapeColors {
public:
  SoIndexedShapeColors(const SoState* state, const std::vector<int>& coordIndex,
                       const std::vector<int>& materialIndex);

  // The colour of the corner at position of coordIndex, the corner-th corner
  // of the shape, in its face-th face. Inline, as getAlpha: asked for every
  // corner.
  const SbColor& get(int position, int corner, int face) const {
    return material.getColor(indexOf(position, corner, face));
  }
  // The same corner's alpha: 1 - the transparency that goes with its colour.
  float getAlpha(int position, int corner, int face) const {
    return material.getAlpha(indexOf(position, corner, face));
  }

private:
  // The index into the material's lists that the binding picks.
  int indexOf(int position, int corner, int face) const {
    auto indexed = [&](int at, int fallback) {
      return at < static_cast<int>(materialIndex.size()) ? materialIndex[at] : fallback;
    };
    switch (binding) {
      case SoMaterialBinding::OVERALL:
        return 0;
      case SoMaterialBinding::PER_FACE:
        return face;
      case SoMaterialBinding::PER_FACE_INDEXED:
        return indexed(face, face);
      case SoMaterialBinding::PER_VERTEX:
        return corner;
      case SoMaterialBinding::PER_VERTEX_INDEXED:
        return materialIndex.empty() ? coordIndex[position] : indexed(position, corner);
    }
    return 0;
  }

  const SoMaterialElement& material;
  SoMaterialBinding::Binding binding;
  const std::vector<int>& coordIndex;
  const std::vector<int>& materialIndex;
};

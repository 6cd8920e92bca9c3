// SoIndexedShapeColors: the binding rules, in one place for faces and lines.
#include "scene/SoIndexedShapeColors.h"

#include "scene/SoMaterialBindingElement.h"
#include "scene/SoMaterialElement.h"

SoIndexedShapeColors::SoIndexedShapeColors(const SoState* state,
                                           const std::vector<int>& coordIndex,
                                           const std::vector<int>& materialIndex)
    : material(SoMaterialElement::get(state)),
      binding(SoMaterialBindingElement::get(state)),
      coordIndex(coordIndex),
      materialIndex(materialIndex) {}

const SbColor& SoIndexedShapeColors::get(int position, int corner, int face) const {
  auto indexed = [&](int at, int fallback) {
    return at < static_cast<int>(materialIndex.size()) ? materialIndex[at] : fallback;
  };
  switch (binding) {
    case SoMaterialBinding::OVERALL:
      return material.getColor(0);
    case SoMaterialBinding::PER_FACE:
      return material.getColor(face);
    case SoMaterialBinding::PER_FACE_INDEXED:
      return material.getColor(indexed(face, face));
    case SoMaterialBinding::PER_VERTEX:
      return material.getColor(corner);
    case SoMaterialBinding::PER_VERTEX_INDEXED:
      return material.getColor(
          materialIndex.empty() ? coordIndex[position] : indexed(position, corner));
  }
  return material.getColor(0);
}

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

int SoIndexedShapeColors::indexOf(int position, int corner, int face) const {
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

const SbColor& SoIndexedShapeColors::get(int position, int corner, int face) const {
  return material.getColor(indexOf(position, corner, face));
}

float SoIndexedShapeColors::getAlpha(int position, int corner, int face) const {
  return material.getAlpha(indexOf(position, corner, face));
}

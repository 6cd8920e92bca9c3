// SoIndexedShapeColors: the binding rules, in one place for faces and lines.
#include "scene/SoIndexedShapeColors.h"

#include "scene/SoMaterialBindingElement.h"

SoIndexedShapeColors::SoIndexedShapeColors(const SoState* state,
                                           const std::vector<int>& coordIndex,
                                           const std::vector<int>& materialIndex)
    : material(SoMaterialElement::get(state)),
      binding(SoMaterialBindingElement::get(state)),
      coordIndex(coordIndex),
      materialIndex(materialIndex) {}

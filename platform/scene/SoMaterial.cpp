// SoMaterial: chooses the colours the shapes see, diffuse or emissive, and sets them in the traversal state.
#include "scene/SoMaterial.h"

#include "scene/SoAction.h"
#include "scene/SoMaterialElement.h"

#include <algorithm>

SoMaterial::~SoMaterial() = default;

namespace {

bool isBlack(const SbColor& c) { return c[0] <= 0 && c[1] <= 0 && c[2] <= 0; }

}  // namespace

bool SoMaterial::isEmissiveOnly() const {
  return std::all_of(diffuseColor.begin(), diffuseColor.end(), isBlack) &&
         !std::all_of(emissiveColor.begin(), emissiveColor.end(), isBlack);
}

void SoMaterial::doAction(SoAction* action) { SoMaterialElement::set(action->getState(), *this); }

bool SoMaterial::affectsState() const { return true; }

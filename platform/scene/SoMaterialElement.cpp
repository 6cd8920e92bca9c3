// SoMaterialElement: storing the current colours and picking one by index.
#include "scene/SoMaterialElement.h"

#include "scene/SoMaterial.h"
#include "scene/SoState.h"

#include <memory>

const SbColor& SoMaterialElement::fallbackColor() {
  static const SbColor color = defaultColor();
  return color;
}

// The material is being visited, so the action holds one reference on it: a
// second means a group or the application holds it too, and only then may
// letting go of it delete it.
SoMaterialElement::SoMaterialElement(const std::vector<SbColor>& colors, bool lit,
                                     const std::vector<float>* transparency,
                                     const SoMaterial* material)
    : colors(&colors), lit(lit), transparency(transparency), material(material) {
  if (material) {
    owned = material->getRefCount() > 1;
    material->ref();
  }
}

SoMaterialElement::~SoMaterialElement() {
  if (!material) return;
  if (owned)
    material->unref();
  else
    material->unrefNoDelete();
}

int SoMaterialElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

const SoMaterialElement& SoMaterialElement::get(const SoState* state) {
  static const std::vector<SbColor> none;
  static const SoMaterialElement fallback(none, true);
  auto element = static_cast<const SoMaterialElement*>(state->getElement(slot()));
  return element ? *element : fallback;
}

void SoMaterialElement::set(SoState* state, const SoMaterial& material) {
  const bool emissive = material.isEmissiveOnly();
  state->setElement(slot(), std::make_shared<SoMaterialElement>(
                                emissive ? material.emissiveColor : material.diffuseColor,
                                !emissive, &material.transparency, &material));
}

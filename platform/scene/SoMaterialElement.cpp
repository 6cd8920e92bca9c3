// SoMaterialElement: storing the current colours and picking one by index.
#include "scene/SoMaterialElement.h"

#include "scene/SoState.h"

#include <memory>

SoMaterialElement::SoMaterialElement(std::vector<SbColor> list, bool lit, float transparency)
    : colors(std::move(list)), lit(lit), transparency(transparency) {
  if (colors.empty()) colors.push_back(defaultColor());
}

int SoMaterialElement::slot() {
  static const int s = SoState::registerSlot();
  return s;
}

const SoMaterialElement& SoMaterialElement::get(const SoState* state) {
  static const SoMaterialElement fallback({}, true);
  auto element = static_cast<const SoMaterialElement*>(state->getElement(slot()));
  return element ? *element : fallback;
}

void SoMaterialElement::set(SoState* state, std::vector<SbColor> colors, bool lit,
                            float transparency) {
  state->setElement(slot(),
                    std::make_shared<SoMaterialElement>(std::move(colors), lit, transparency));
}

const SbColor& SoMaterialElement::getColor(int index) const {
  if (index < 0) return colors.front();
  return colors[static_cast<size_t>(index) % colors.size()];
}

// SoMaterialElement: the traversal state's list of shape colours and whether they are to be lit.
#pragma once

#include "scene/SbColor.h"
#include "scene/SoStateElement.h"

#include <cstddef>
#include <vector>

class SoMaterial;
class SoState;

// The colours are the ones a material hands to the shapes after it (its
// diffuse colours, or its emissive colours for a material given as emissive
// only); the shapes pick from them as the material binding says. lit is false
// for an emissive-only material: such a shape shows its colour unshaded.
class SoMaterialElement : public SoStateElement {
public:
  // colors: the list the element reads (an empty one stands for the default
  // colour), which must live as long as the element. material: the node that
  // holds the list, referenced as SoCoordinateElement references its node so
  // that the list is not copied; none for a list that lives as long anyway.
  // transparency: the list of transparencies that goes with the colours,
  // none for opaque; it must live as long as the element too.
  SoMaterialElement(const std::vector<SbColor>& colors, bool lit,
                    const std::vector<float>* transparency = nullptr,
                    const SoMaterial* material = nullptr);
  ~SoMaterialElement() override;
  SoMaterialElement(const SoMaterialElement&) = delete;
  SoMaterialElement& operator=(const SoMaterialElement&) = delete;

  // The current material; before any material node, one light grey (0.8),
  // lit.
  static const SoMaterialElement& get(const SoState* state);
  // During the material's traversal: its diffuse colours, or its emissive
  // ones unlit for a material given as emissive only.
  static void set(SoState* state, const SoMaterial& material);

  int getNumColors() const { return colors->empty() ? 1 : static_cast<int>(colors->size()); }
  // Colour index; an index past the end wraps around, a negative one gives
  // the first colour, so a short list never leaves a shape without colour.
  // Inline, as the ones below: shapes ask for every corner.
  const SbColor& getColor(int index) const {
    const std::size_t n = colors->size();
    return n == 0 ? fallbackColor() : (*colors)[wrapped(index, n)];
  }
  bool isLit() const { return lit; }
  // The transparency that goes with the colour of the same index, picked as
  // getColor picks (wrapping around): 0 opaque, 1 wholly clear; 0 for an
  // empty list.
  float getTransparency(int index) const {
    const std::size_t n = transparency ? transparency->size() : 0;
    return n == 0 ? 0 : (*transparency)[wrapped(index, n)];
  }
  // 1 - that transparency, within 0..1; a transparency that is no number
  // counts as 0.
  float getAlpha(int index) const {
    const float t = getTransparency(index);
    return t > 0 ? 1 - (t < 1 ? t : 1) : 1;
  }

  static SbColor defaultColor() { return SbColor(0.8f, 0.8f, 0.8f); }

private:
  static int slot();
  static const SbColor& fallbackColor();
  // An index into a list of n: one past the end wraps around, a negative
  // one is the first.
  static std::size_t wrapped(int index, std::size_t n) {
    if (index < 0) return 0;
    const std::size_t i = static_cast<std::size_t>(index);
    return i < n ? i : i % n;
  }

  const std::vector<SbColor>* colors;
  bool lit;
  const std::vector<float>* transparency;
  const SoMaterial* material;
  bool owned = false;  // someone besides the traversal held the material
};

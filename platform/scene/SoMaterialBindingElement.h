// SoMaterialBindingElement: the traversal state's material binding.
#pragma once

#include "scene/SoMaterialBinding.h"
#include "scene/SoStateElement.h"

class SoState;

class SoMaterialBindingElement : public SoStateElement {
public:
  explicit SoMaterialBindingElement(SoMaterialBinding::Binding binding) : binding(binding) {}

  // OVERALL before any binding node.
  static SoMaterialBinding::Binding get(const SoState* state);
  static void set(SoState* state, SoMaterialBinding::Binding binding);

  const SoMaterialBinding::Binding binding;

private:
  static int slot();
};

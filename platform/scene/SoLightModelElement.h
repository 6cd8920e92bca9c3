// SoLightModelElement: the traversal state's light model.
#pragma once

#include "scene/SoLightModel.h"
#include "scene/SoStateElement.h"

class SoState;

class SoLightModelElement : public SoStateElement {
public:
  explicit SoLightModelElement(SoLightModel::Model model) : model(model) {}

  // PHONG before any light model node.
  static SoLightModel::Model get(const SoState* state);
  static void set(SoState* state, SoLightModel::Model model);

  const SoLightModel::Model model;

private:
  static int slot();
};

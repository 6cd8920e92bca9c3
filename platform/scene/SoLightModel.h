// SoLightModel: a node that says whether the shapes after it are lit or drawn in their base colour.
#pragma once

#include "scene/SoNode.h"

// PHONG: faces are shaded by the scene's lights. BASE_COLOR: every shape is
// drawn in its material colour, unshaded (an unlit material).
class SoLightModel : public SoNode {
public:
  enum Model { BASE_COLOR, PHONG };

  SoLightModel() = default;
  explicit SoLightModel(Model model) : model(model) {}

  Model model = PHONG;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoLightModel() override;
};

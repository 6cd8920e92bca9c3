// SoShapeHintsElement: the traversal state's vertex ordering and shape type.
#pragma once

#include "scene/SoShapeHints.h"
#include "scene/SoStateElement.h"

class SoState;

class SoShapeHintsElement : public SoStateElement {
public:
  SoShapeHintsElement(SoShapeHints::VertexOrdering vertexOrdering, SoShapeHints::ShapeType shapeType)
      : vertexOrdering(vertexOrdering), shapeType(shapeType) {}

  // Unknown ordering and shape type before any shape hints node.
  static const SoShapeHintsElement& get(const SoState* state);
  static void set(SoState* state, SoShapeHints::VertexOrdering vertexOrdering,
                  SoShapeHints::ShapeType shapeType);

  // Whether faces are drawn from their front only.
  bool oneSided() const {
    return shapeType == SoShapeHints::SOLID && vertexOrdering != SoShapeHints::UNKNOWN_ORDERING;
  }

  const SoShapeHints::VertexOrdering vertexOrdering;
  const SoShapeHints::ShapeType shapeType;

private:
  static int slot();
};

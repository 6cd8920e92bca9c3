// SoShapeHints: a node that says how the faces after it wind and whether they close a solid, so that their backs need not be drawn.
#pragma once

#include "scene/SoNode.h"

// vertexOrdering: the way a face's corners run seen from its front, in the
// shape's own coordinates. shapeType SOLID: the faces close a volume seen
// from outside, so their backs face away from any eye and are not drawn.
// Faces are one-sided only with both known; otherwise both of their sides
// are drawn (the defaults).
class SoShapeHints : public SoNode {
public:
  enum VertexOrdering { UNKNOWN_ORDERING, CLOCKWISE, COUNTERCLOCKWISE };
  enum ShapeType { UNKNOWN_SHAPE_TYPE, SOLID };

  SoShapeHints() = default;
  SoShapeHints(VertexOrdering vertexOrdering, ShapeType shapeType)
      : vertexOrdering(vertexOrdering), shapeType(shapeType) {}

  VertexOrdering vertexOrdering = UNKNOWN_ORDERING;
  ShapeType shapeType = UNKNOWN_SHAPE_TYPE;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoShapeHints() override;
};

// SoMaterialBinding: a node that says how the shapes after it take their colours from the current material.
#pragma once

#include "scene/SoNode.h"

// OVERALL: the material's first colour for the whole shape.
// PER_FACE: face i (polyline i of a line set, point i of a point set) takes
//   colour i.
// PER_FACE_INDEXED: face i takes colour materialIndex[i] of the shape.
// PER_VERTEX: the corners take the colours in turn, counted over the whole
//   shape (the -1 separators do not count).
// PER_VERTEX_INDEXED: the corner at position k of coordIndex takes colour
//   materialIndex[k] (the separators keep their positions), or colour
//   coordIndex[k] when the shape has no materialIndex: one colour per
//   coordinate, as vertex colours are.
// Where an indexed binding finds materialIndex too short it falls back to
// the unindexed count. The shapes document what they make of it.
class SoMaterialBinding : public SoNode {
public:
  enum Binding { OVERALL, PER_FACE, PER_FACE_INDEXED, PER_VERTEX, PER_VERTEX_INDEXED };

  SoMaterialBinding() = default;
  explicit SoMaterialBinding(Binding value) : value(value) {}

  Binding value = OVERALL;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoMaterialBinding() override;
};

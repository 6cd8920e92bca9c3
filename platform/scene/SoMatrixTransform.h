// SoMatrixTransform: a node that transforms the nodes after it by a full 4x4 matrix.
#pragma once

#include "scene/SbMatrix.h"
#include "scene/SoNode.h"

// matrix uses SbMatrix's convention (column vectors, translation in the last
// column) and composes onto the current transform, like SoTransform.
class SoMatrixTransform : public SoNode {
public:
  SoMatrixTransform() = default;
  explicit SoMatrixTransform(const SbMatrix& matrix) : matrix(matrix) {}

  SbMatrix matrix;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoMatrixTransform() override;
};

// SoModelMatrixElement: the traversal state's matrix from the current node's coordinates to world coordinates.
#pragma once

#include "scene/SbMatrix.h"
#include "scene/SoStateElement.h"

class SoState;

class SoModelMatrixElement : public SoStateElement {
public:
  explicit SoModelMatrixElement(const SbMatrix& matrix) : matrix(matrix) {}

  // The current matrix; the identity before any transform.
  static const SbMatrix& get(const SoState* state);
  // A transform node's matrix applies first, in its own coordinates: the
  // current matrix becomes current * local.
  static void mult(SoState* state, const SbMatrix& local);
  static void set(SoState* state, const SbMatrix& matrix);

  const SbMatrix matrix;

private:
  static int slot();
};

// SbMatrix: a 4x4 transform of points and directions in 3D.
#pragma once

#include "scene/SbVec3f.h"

// Column vectors: m[row][col], a point p goes to m * (p, 1). a * b applies b
// first, then a.
class SbMatrix {
public:
  SbMatrix() { makeIdentity(); }

  static SbMatrix identity() { return SbMatrix(); }
  static SbMatrix translation(const SbVec3f& t);
  static SbMatrix scale(const SbVec3f& s);
  // A rotation by angle radians about axis (which need not be unit length).
  static SbMatrix rotation(const SbVec3f& axis, float angle);
  // From 16 values in row order.
  static SbMatrix fromRows(const float values[16]);

  void makeIdentity();
  float* operator[](int row) { return m[row]; }
  const float* operator[](int row) const { return m[row]; }

  SbMatrix operator*(const SbMatrix& o) const;
  // The inverse; a singular matrix gives the identity and returns false.
  bool invert(SbMatrix& inverse) const;
  SbMatrix transpose() const;

  // A point, with the division by w when the matrix is projective.
  SbVec3f multVecMatrix(const SbVec3f& point) const;
  // A direction: the translation is left out.
  SbVec3f multDirMatrix(const SbVec3f& direction) const;

  bool operator==(const SbMatrix& o) const;

private:
  float m[4][4];
};

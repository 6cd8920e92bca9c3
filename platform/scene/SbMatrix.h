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
  // The determinant of the upper left 3x3: below 0 for a transform that
  // mirrors, which turns the way faces wind.
  double det3() const;

  // A point, with the division by w when the matrix is projective. Inline:
  // a shape's every corner goes through it.
  SbVec3f multVecMatrix(const SbVec3f& point) const {
    float out[4];
    for (int r = 0; r < 4; ++r)
      out[r] = m[r][0] * point[0] + m[r][1] * point[1] + m[r][2] * point[2] + m[r][3];
    if (out[3] != 1 && out[3] != 0) return SbVec3f(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
    return SbVec3f(out[0], out[1], out[2]);
  }
  // A direction: the translation is left out.
  SbVec3f multDirMatrix(const SbVec3f& direction) const;

  bool operator==(const SbMatrix& o) const;

private:
  float m[4][4];
};

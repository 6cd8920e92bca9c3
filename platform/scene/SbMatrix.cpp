// SbMatrix: products, inverse and the transforms of points and directions.
#include "scene/SbMatrix.h"

#include <cmath>
#include <utility>

// Builds 4x4 transforms, multiplies and inverts them, and applies them to directions. The builders
// start from the identity that the constructor sets and overwrite just the cells they need, with a
// translation in the last column. Products and inverses are computed in doubles and rounded to
// float when stored.
void SbMatrix::makeIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
}

SbMatrix SbMatrix::translation(const SbVec3f& t) {
  SbMatrix result;
  for (int r = 0; r < 3; ++r) result.m[r][3] = t[r];
  return result;
}

SbMatrix SbMatrix::scale(const SbVec3f& s) {
  SbMatrix result;
  for (int r = 0; r < 3; ++r) result.m[r][r] = s[r];
  return result;
}

// Fills the upper 3x3 from the axis-angle formula, which needs a unit axis, so a copy is
// normalized first. An axis of zero length gives the identity. A quarter turn about z takes (1, 0,
// 0) to (0, 1, 0).
SbMatrix SbMatrix::rotation(const SbVec3f& axis, float angle) {
  SbVec3f a = axis;
  SbMatrix result;
  if (a.normalize() == 0) return result;
  const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  const float x = a[0], y = a[1], z = a[2];
  const float rows[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) result.m[r][col] = rows[r][col];
  return result;
}

// With column vectors the translation sits at values 3, 7 and 11, not 12 to 14.
SbMatrix SbMatrix::fromRows(const float values[16]) {
  SbMatrix result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) result.m[r][c] = values[r * 4 + c];
  return result;
}

SbMatrix SbMatrix::operator*(const SbMatrix& o) const {
  SbMatrix result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(m[r][k]) * o.m[k][c];
      result.m[r][c] = static_cast<float>(sum);
    }
  return result;
}

// Expands along the first row and ignores the translation; a scale of (2, 3, -1) gives -6.
double SbMatrix::det3() const {
  auto at = [&](int r, int c) { return static_cast<double>(m[r][c]); };
  return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

// Gauss-Jordan elimination with partial pivoting, in double precision.
bool SbMatrix::invert(SbMatrix& inverse) const {
  // The left half starts as this matrix and the right half as the identity; the same row steps
  // turn the left into the identity and the right into the inverse. As m is copied here, inverse
  // may be this very matrix.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[r][c];
      a[r][c + 4] = r == c ? 1 : 0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
    if (std::abs(a[pivot][col]) < 1e-300) {
      inverse.makeIdentity();
      return false;
    }
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
    // Taken before the loop, because the loop turns a[col][col] itself into 1.
    const double scale = 1 / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= scale;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Also read first: the loop clears a[r][col]. Rows above the pivot are cleared too, so no
      // back substitution is needed.
      const double factor = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= factor * a[col][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) inverse.m[r][c] = static_cast<float>(a[r][c + 4]);
  return true;
}

SbMatrix SbMatrix::transpose() const {
  SbMatrix result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) result.m[r][c] = m[c][r];
  return result;
}

SbVec3f SbMatrix::multDirMatrix(const SbVec3f& d) const {
  return SbVec3f(m[0][0] * d[0] + m[0][1] * d[1] + m[0][2] * d[2],
                 m[1][0] * d[0] + m[1][1] * d[1] + m[1][2] * d[2],
                 m[2][0] * d[0] + m[2][1] * d[1] + m[2][2] * d[2]);
}

// Exact comparison without a tolerance, so a matrix times its computed inverse may differ from the
// identity.
bool SbMatrix::operator==(const SbMatrix& o) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m[r][c] != o.m[r][c]) return false;
  return true;
}

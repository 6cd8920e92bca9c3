// Tests of SbVec3f and SbMatrix: the column-vector convention, products, inverses and transforms of points.
#include "scene/SbMatrix.h"
#include "scene/SbVec3f.h"

#include "scene/PrimitiveRecorder.h"

#include <gtest/gtest.h>

#include <numbers>

using scenetest::expectNear;

namespace {

// Pins down the matrix conventions that other code has to share: vectors are columns, translation
// sits in the last column, and rotations are right-handed. Expected values are small enough to
// work out by hand. Results that pass through trigonometry or inversion are compared with a
// tolerance, the rest exactly.
constexpr float quarterTurn = std::numbers::pi_v<float> / 2;

TEST(SbVec3f, ArithmeticCrossAndNormalize) {
  const SbVec3f x(1, 0, 0), y(0, 1, 0);
  EXPECT_EQ(x.cross(y), SbVec3f(0, 0, 1));  // right-handed
  EXPECT_EQ((x + y) * 2 - y, SbVec3f(2, 1, 0));
  EXPECT_EQ(SbVec3f(1, 2, 3).dot(SbVec3f(4, 5, 6)), 32);
  SbVec3f v(3, 0, 4);
  // normalize() scales in place and returns the former length, here sqrt(9 + 16) = 5. A zero
  // vector returns 0 and stays zero instead of being divided by its length.
  EXPECT_EQ(v.normalize(), 5);
  expectNear(v, {0.6f, 0, 0.8f});
  SbVec3f zero;
  EXPECT_EQ(zero.normalize(), 0);
  EXPECT_EQ(zero, SbVec3f());
}

TEST(SbMatrix, TranslationLivesInTheLastColumnAndMovesPointsNotDirections) {
  const SbMatrix t = SbMatrix::translation({1, 2, 3});
  EXPECT_EQ(t[0][3], 1);
  EXPECT_EQ(t[2][3], 3);
  EXPECT_EQ(t[3][0], 0);
  EXPECT_EQ(t.multVecMatrix({1, 1, 1}), SbVec3f(2, 3, 4));
  EXPECT_EQ(t.multDirMatrix({1, 1, 1}), SbVec3f(1, 1, 1));
  const float rows[16] = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
  EXPECT_EQ(SbMatrix::fromRows(rows), t);
}

TEST(SbMatrix, RotationIsRightHandedAboutAnyAxisLength) {
  // The axis has length 5, so a rotation that failed to normalise it would miss the expected
  // point.
  expectNear(SbMatrix::rotation({0, 0, 5}, quarterTurn).multVecMatrix({1, 0, 0}), {0, 1, 0});
  expectNear(SbMatrix::rotation({1, 0, 0}, quarterTurn).multVecMatrix({0, 1, 0}), {0, 0, 1});
  expectNear(SbMatrix::rotation({0, 1, 0}, quarterTurn).multVecMatrix({0, 0, 1}), {1, 0, 0});
  // A third of a turn about the diagonal cycles the axes.
  expectNear(SbMatrix::rotation({1, 1, 1}, 2 * std::numbers::pi_v<float> / 3)
                 .multVecMatrix({1, 0, 0}),
             {0, 1, 0});
  // A zero axis gives no direction to turn about, and the result is the identity whatever the
  // angle.
  EXPECT_EQ(SbMatrix::rotation({0, 0, 0}, 1), SbMatrix::identity());
}

TEST(SbMatrix, ProductAppliesTheRightFactorFirst) {
  const SbMatrix move = SbMatrix::translation({10, 0, 0});
  const SbMatrix turn = SbMatrix::rotation({0, 0, 1}, quarterTurn);
  // The point first turns to (0, 1, 0), then moves to (10, 1, 0). With the factors swapped it
  // moves to (11, 0, 0) and then turns to (0, 11, 0).
  expectNear((move * turn).multVecMatrix({1, 0, 0}), {10, 1, 0});
  expectNear((turn * move).multVecMatrix({1, 0, 0}), {0, 11, 0});
  const SbMatrix scale = SbMatrix::scale({2, 3, 4});
  EXPECT_EQ(scale.multVecMatrix({1, 1, 1}), SbVec3f(2, 3, 4));
  EXPECT_EQ(scale * SbMatrix::identity(), scale);
}

TEST(SbMatrix, InverseUndoesAComposedTransform) {
  const SbMatrix m = SbMatrix::translation({1, -2, 3}) * SbMatrix::rotation({1, 2, 3}, 0.7f) *
                     SbMatrix::scale({2, 0.5f, 3});
  SbMatrix inverse;
  ASSERT_TRUE(m.invert(inverse));
  const SbMatrix product = m * inverse;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product[r][c], r == c ? 1 : 0, 1e-5f);
  expectNear(inverse.multVecMatrix(m.multVecMatrix({4, 5, 6})), {4, 5, 6}, 1e-4f);
}

TEST(SbMatrix, SingularMatrixHasNoInverse) {
  // Starts as something other than the identity, so the last check proves that a failed invert()
  // overwrites its output.
  SbMatrix inverse = SbMatrix::translation({1, 1, 1});
  EXPECT_FALSE(SbMatrix::scale({1, 0, 1}).invert(inverse));
  EXPECT_EQ(inverse, SbMatrix::identity());
}

TEST(SbMatrix, TransposeSwapsRowsAndColumns) {
  const SbMatrix t = SbMatrix::translation({1, 2, 3}).transpose();
  EXPECT_EQ(t[3][0], 1);
  EXPECT_EQ(t[3][2], 3);
  EXPECT_EQ(t[0][3], 0);
  EXPECT_EQ(t.transpose(), SbMatrix::translation({1, 2, 3}));
}

TEST(SbMatrix, ProjectiveMatrixDividesByW) {
  // Relies on a default matrix being the identity: only the last row changes, so w = 2 and (2, 4,
  // -2) becomes (1, 2, -1).
  SbMatrix m;
  m[3][2] = -1;  // w = -z, as a perspective projection makes it
  m[3][3] = 0;
  EXPECT_EQ(m.multVecMatrix({2, 4, -2}), SbVec3f(1, 2, -1));
}

}  // namespace

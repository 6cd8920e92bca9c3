// Tests of SbPolygonTriangulator: concave polygons, planes and turning senses, edge masks, degenerate input.
#include "scene/SbPolygonTriangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using Triangle = SbPolygonTriangulator::Triangle;

// Half the cross product, so the length is the triangle's area and the direction tells its turning
// sense. For (0,0,0), (2,0,0), (0,2,0) the cross product is (0,0,4) and the result (0,0,2), area
// 2.
SbVec3f normalOf(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c) {
  return (b - a).cross(c - a) * 0.5f;
}

// Newell's area vector of a polygon: its length is the area.
SbVec3f areaVector(const std::vector<SbVec3f>& polygon) {
  SbVec3f sum;
  // The fan from corner 0 may leave a concave polygon, but its triangles count with their sign, so
  // the excess cancels. In the Comb case the triangle of corners 0, 3 and 4 gives -4 along z, and
  // the total is still 11. Writing i + 1 < size rather than i < size - 1 keeps an empty polygon
  // from wrapping the unsigned size.
  for (size_t i = 1; i + 1 < polygon.size(); ++i)
    sum = sum + normalOf(polygon[0], polygon[i], polygon[i + 1]);
  return sum;
}

// Whether p lies inside the polygon, seen along the polygon's normal.
bool inside(const std::vector<SbVec3f>& polygon, const SbVec3f& p, const SbVec3f& normal) {
  int axis = 0;
  // The axis along which the normal is longest is dropped, so the polygon does not collapse to a
  // line when projected. For a polygon in the XZ plane the normal runs along y, axis becomes 1,
  // and the test works on z and x.
  for (int k = 1; k < 3; ++k)
    if (std::abs(normal[k]) > std::abs(normal[axis])) axis = k;
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  bool in = false;
  // j trails i by one corner and starts at the last, so the closing side is tested too.
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const SbVec3f &pi = polygon[i], &pj = polygon[j];
    // Even-odd rule: a crossing to the right of p flips the answer. One strict comparison used for
    // both ends counts a corner at p's height once, not twice, and skips sides parallel to the
    // ray, whose division would be by zero.
    if ((pi[b] > p[b]) != (pj[b] > p[b]) &&
        p[a] < (pj[a] - pi[a]) * (p[b] - pi[b]) / (pj[b] - pi[b]) + pi[a])
      in = !in;
  }
  return in;
}

// A correct cut of a simple polygon: triangles that turn as the polygon
// does, lie inside it and add up to its area (so they do not overlap), and
// whose masked sides are exactly the polygon's sides, each once.
void expectExactCut(const std::vector<SbVec3f>& polygon, const std::vector<Triangle>& triangles) {
  const SbVec3f area = areaVector(polygon);
  float sum = 0;
  // A multiset, so that a side masked in two triangles shows as a surplus entry instead of
  // vanishing.
  std::multiset<std::pair<int, int>> sides;
  for (const Triangle& t : triangles) {
    const SbVec3f &a = polygon[t.corners[0]], &b = polygon[t.corners[1]],
                  &c = polygon[t.corners[2]];
    const SbVec3f n = normalOf(a, b, c);
    // Strictly greater than 0, so a triangle without area fails as well as one that turns
    // backwards.
    EXPECT_GT(n.dot(area), 0) << "a triangle turns the wrong way";
    // The centroid is just one sample of the triangle; the sum of areas below covers what it
    // misses.
    EXPECT_TRUE(inside(polygon, (a + b + c) * (1.0f / 3), area)) << "a triangle lies outside";
    // Lengths carry no sign, so an overlap raises the sum and cannot cancel out.
    sum += n.length();
    // Bit k stands for the side from corner k to corner k + 1, with bit 2 for the side back to
    // corner 0. The pair keeps its direction, so a side run backwards would not match.
    for (int k = 0; k < 3; ++k)
      if (t.edgeMask >> k & 1) sides.insert({t.corners[k], t.corners[(k + 1) % 3]});
  }
  EXPECT_NEAR(sum, area.length(), 1e-4f * area.length());
  std::multiset<std::pair<int, int>> expected;
  const int n = static_cast<int>(polygon.size());
  for (int i = 0; i < n; ++i) expected.insert({i, (i + 1) % n});
  EXPECT_EQ(sides, expected);
}

struct PolygonCase {
  const char* name;
  std::vector<SbVec3f> polygon;
};

// GoogleTest finds this by argument type and prints the case's name on failure instead of the raw
// bytes of the object.
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class SimplePolygon : public testing::TestWithParam<PolygonCase> {};

TEST_P(SimplePolygon, IsCutIntoTrianglesThatCoverItExactly) {
  const std::vector<SbVec3f>& polygon = GetParam().polygon;
  std::vector<Triangle> triangles;
  SbPolygonTriangulator().triangulate(polygon.data(), static_cast<int>(polygon.size()), triangles);
  // Cutting n corners takes n - 2 triangles, and a corner on a straight side counts too: 5 corners
  // there give 3.
  EXPECT_EQ(triangles.size(), polygon.size() - 2);
  expectExactCut(polygon, triangles);
}

// Concave polygons start at a reflex corner where one is, so that a fan from
// corner 0 would cover ground outside them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimplePolygon,
    testing::Values(
        PolygonCase{"Triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        PolygonCase{"ConvexQuad", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}},
        PolygonCase{"Arrow", {{1, 1, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
        PolygonCase{"LShape",
                    {{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}}},
        PolygonCase{"Comb",
                    {{0, 0, 0}, {5, 0, 0}, {5, 3, 0}, {4, 3, 0}, {4, 1, 0}, {3, 1, 0}, {3, 3, 0},
                     {2, 3, 0}, {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}}},
        PolygonCase{"ClockwiseInTheXZPlane",
                    {{1, 0, 1}, {2, 0, 2}, {2, 0, 0}, {0, 0, 0}, {0, 0, 2}}},
        PolygonCase{"TiltedStar",
                    {{0, 0, 0}, {1, 0.4f, 0.4f}, {2, 0, 0}, {1.6f, 1, 1}, {2, 2, 2},
                     {1, 1.6f, 1.6f}, {0, 2, 2}, {0.4f, 1, 1}}},
        PolygonCase{"CornerOnAStraightSide",
                    {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SbPolygonTriangulator, RepeatedCornersAreDroppedAndIndexesStillPointIntoTheInput) {
  const std::vector<SbVec3f> polygon = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0},
                                        {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
  std::vector<Triangle> triangles;
  SbPolygonTriangulator().triangulate(polygon.data(), 7, triangles);
  // Seven input corners hold four distinct points, the square of side 2, hence two triangles.
  ASSERT_EQ(triangles.size(), 2u);
  float area = 0;
  std::set<int> used;
  for (const Triangle& t : triangles) {
    // The z part keeps its sign, so a triangle turning clockwise would lower the sum below 4.
    area += normalOf(polygon[t.corners[0]], polygon[t.corners[1]], polygon[t.corners[2]])[2];
    used.insert(t.corners, t.corners + 3);
    EXPECT_EQ(__builtin_popcount(t.edgeMask), 2);  // two sides each, the cut is the third
  }
  EXPECT_FLOAT_EQ(area, 4);
  // The first corner of a run stands for it: 0 rather than 1 or the closing 6, and 3 rather than
  // 4.
  EXPECT_EQ(used, (std::set<int>{0, 2, 3, 5}));
}

TEST(SbPolygonTriangulator, PolygonWithoutAreaGivesNothing) {
  // In turn: four points on one line, too few corners, and one point repeated four times.
  const std::vector<std::vector<SbVec3f>> cases = {
      {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}},
      {{0, 0, 0}, {1, 0, 0}},
      {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}};
  for (const auto& polygon : cases) {
    std::vector<Triangle> triangles;
    SbPolygonTriangulator().triangulate(polygon.data(), static_cast<int>(polygon.size()),
                                        triangles);
    EXPECT_TRUE(triangles.empty()) << triangles.size() << " triangles";
  }
}

TEST(SbPolygonTriangulator, SelfIntersectingPolygonStillEnds) {
  // A pentagram: every corner turns the same way, yet no corner is an ear.
  std::vector<SbVec3f> star;
  for (int i = 0; i < 5; ++i) {
    // Each step turns by 4/5 of pi, 144 degrees, so successive corners skip a neighbour on the
    // circle and the sides cross.
    const float angle = static_cast<float>(i * 4 * M_PI / 5);
    star.emplace_back(std::cos(angle), std::sin(angle), 0);
  }
  std::vector<Triangle> triangles;
  SbPolygonTriangulator().triangulate(star.data(), 5, triangles);
  EXPECT_GE(triangles.size(), 1u);
  // Three is n - 2 for five corners, so the cut may stop early but not run past that.
  EXPECT_LE(triangles.size(), 3u);
}

TEST(SbPolygonTriangulator, AppendsToWhatIsThereAndCanBeReused) {
  SbPolygonTriangulator triangulator;
  std::vector<Triangle> triangles;
  const std::vector<SbVec3f> arrow = {{1, 1, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  triangulator.triangulate(arrow.data(), 5, triangles);
  triangulator.triangulate(arrow.data(), 5, triangles);
  // The arrow's 5 corners give 3 triangles a call. The second three must equal the first, so no
  // state of the first call may leak into the next.
  ASSERT_EQ(triangles.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(triangles[i].edgeMask, triangles[i + 3].edgeMask);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(triangles[i].corners[k], triangles[i + 3].corners[k]);
  }
}

}  // namespace

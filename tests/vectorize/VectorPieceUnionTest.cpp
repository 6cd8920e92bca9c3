// Tests that the pieces of a face are joined into the polygons they make, and left as they are where one polygon cannot hold them.
#include "vectorize/VectorPieceUnion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Point = VectorConvexPolygon::Point;
using Polygon = VectorPieceUnion::Polygon;

VectorConvexPolygon box(double x0, double y0, double x1, double y1) {
  return VectorConvexPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

double area(const Polygon& corners) {
  double sum = 0;
  for (std::size_t i = 0; i < corners.size(); ++i)
    sum += corners[i].x * corners[(i + 1) % corners.size()].y -
           corners[(i + 1) % corners.size()].x * corners[i].y;
  return sum / 2;
}

struct UnionCase {
  const char* name;
  std::vector<VectorConvexPolygon> pieces;
  std::size_t polygons;  // how many come out
  std::size_t corners;   // of the first, when one comes out
};

const UnionCase unionCases[] = {
    // Two halves of a square: one square, the shared side gone.
    {"sharedSide", {box(0, 0, 1, 1), box(1, 0, 2, 1)}, 1, 4},
    // A long piece beside two short ones: the corner between the short ones
    // lies on the long one's side, which is split there; an L of six corners.
    {"cornerOnASide", {box(0, 0, 2, 1), box(0, 1, 1, 2), box(1, 1, 1.5, 2)}, 1, 6},
    // The pieces a cut leaves: a triangle split along a line through it.
    {"cutTriangle",
     {VectorConvexPolygon({{0, 0}, {2, 0}, {2, 1}}), VectorConvexPolygon({{0, 0}, {2, 1}, {2, 2}})},
     1, 3},
    // Four pieces round a hole: one polygon cannot hold them.
    {"ringRoundAHole",
     {box(0, 0, 3, 1), box(0, 2, 3, 3), box(0, 1, 1, 2), box(2, 1, 3, 2)}, 4, 4},
    // Pieces that only touch at a corner stay apart.
    {"touchingCorners", {box(0, 0, 1, 1), box(1, 1, 2, 2)}, 2, 4},
    // Pieces apart from each other stay apart.
    {"apart", {box(0, 0, 1, 1), box(2, 0, 3, 1)}, 2, 4},
};

void PrintTo(const UnionCase& c, std::ostream* out) { *out << c.name; }

class PieceUnion : public testing::TestWithParam<UnionCase> {};

TEST_P(PieceUnion, JoinsWhatMakesOnePolygonAndKeepsTheArea) {
  const UnionCase& c = GetParam();
  std::vector<Polygon> out;
  VectorPieceUnion::join(c.pieces, out);
  ASSERT_EQ(out.size(), c.polygons);
  EXPECT_EQ(out[0].size(), c.corners);
  double before = 0, after = 0;
  for (const VectorConvexPolygon& piece : c.pieces) before += piece.doubleArea() / 2;
  for (const Polygon& polygon : out) {
    EXPECT_GT(area(polygon), 0) << "counter-clockwise";
    after += area(polygon);
  }
  EXPECT_NEAR(after, before, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, PieceUnion, testing::ValuesIn(unionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

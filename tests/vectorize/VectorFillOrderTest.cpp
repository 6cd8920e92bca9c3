// Tests of the order in which the PDF writer puts the faces: by tiles, with the picture of painting order kept.
#include "vectorize/VectorFillOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Squares on the grid of 1/100 mm, axis-aligned so that whether two
// overlap is plain to see: their insides share an area.
struct Square {
  int x, y, side;
};

VectorFillBatch batchOf(const std::vector<Square>& squares) {
  VectorFillBatch batch;
  for (const Square& s : squares) {
    const float x = s.x / 100.0f, y = s.y / 100.0f, x1 = (s.x + s.side) / 100.0f,
                y1 = (s.y + s.side) / 100.0f;
    batch.points.insert(batch.points.end(), {{x, y}, {x1, y}, {x1, y1}, {x, y1}});
    batch.ends.push_back(static_cast<std::uint32_t>(batch.points.size()));
    batch.colors.emplace_back(0, 0, 0);
  }
  return batch;
}

bool overlap(const Square& a, const Square& b) {
  return a.x < b.x + b.side && b.x < a.x + a.side && a.y < b.y + b.side && b.y < a.y + a.side;
}

// Each polygon once, and each pair that overlaps in painting order.
void expectPaintingOrderKept(const std::vector<Square>& squares, const VectorFillOrder& order) {
  ASSERT_EQ(order.order.size(), squares.size());
  std::vector<std::size_t> place(squares.size(), squares.size());
  for (std::size_t k = 0; k < order.order.size(); ++k) place[order.order[k]] = k;
  for (std::size_t i = 0; i < squares.size(); ++i) ASSERT_LT(place[i], squares.size()) << i;
  for (std::size_t i = 0; i < squares.size(); ++i)
    for (std::size_t j = i + 1; j < squares.size(); ++j) {
      if (overlap(squares[i], squares[j])) {
        EXPECT_LT(place[i], place[j]) << i << " before " << j;
      }
    }
  std::size_t covered = 0;
  for (const VectorFillOrder::Run& run : order.runs) {
    EXPECT_EQ(run.first, covered);
    covered += run.count;
  }
  EXPECT_EQ(covered, order.order.size());
}

// Each run lies within half a block (1024 units) of its block, whose corner
// is the origin of the corners written.
void expectRunsNearTheirOrigins(const VectorFillOrder& order) {
  for (const VectorFillOrder::Run& run : order.runs) {
    ASSERT_TRUE(run.local);
    for (std::uint32_t k = run.first; k < run.first + run.count; ++k) {
      const VectorFillOrder::Point& p = order.points[order.order[k] * 4];
      EXPECT_GE(p.x - run.origin.x, -512);
      EXPECT_GE(p.y - run.origin.y, -512);
      EXPECT_LT(p.x - run.origin.x, 1536);
      EXPECT_LT(p.y - run.origin.y, 1536);
    }
  }
}

// A grid of 1 mm squares that touch but do not overlap, over several tiles,
// in a shuffled painting order.
std::vector<Square> shuffledGrid(std::mt19937& random) {
  std::vector<Square> squares;
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 40; ++j) squares.push_back({1000 + 100 * i, 2000 + 100 * j, 100});
  std::shuffle(squares.begin(), squares.end(), random);
  return squares;
}

TEST(VectorFillOrder, GroupsFacesThatTouchByTileAndBlock) {
  std::mt19937 random(7);
  std::vector<Square> squares = shuffledGrid(random);
  VectorFillOrder order(batchOf(squares), 100);
  expectPaintingOrderKept(squares, order);
  // 40 mm square, blocks of about a centimetre: a few dozen runs, each in
  // its block, whose corner is the origin of the corners written.
  EXPECT_LE(order.runs.size(), 40u);
  expectRunsNearTheirOrigins(order);
}

// Squares laid over the grid overlap its squares across tiles, and chains of
// them overlap each other: every overlapping pair keeps its order however
// far the tiles would move them.
TEST(VectorFillOrder, MovesNoFaceBeforeOneItOverlaps) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<Square> squares = shuffledGrid(random);
    std::uniform_int_distribution<int> at(1000, 5000), side(30, 250);
    std::uniform_int_distribution<std::size_t> where(0, squares.size());
    for (int i = 0; i < 12; ++i)
      squares.insert(squares.begin() + static_cast<std::ptrdiff_t>(where(random)),
                     {at(random), at(random) + 1000, side(random)});
    VectorFillOrder order(batchOf(squares), 100);
    expectPaintingOrderKept(squares, order);
    ASSERT_FALSE(order.runs.empty());
    EXPECT_TRUE(order.runs[0].local) << "put in the order of the tiles";
  }
}

// Faces that overlap their neighbours throughout, as faces drawn whole do
// where they reach under the next: every overlapping pair keeps its order,
// and the faces still go by tiles, not as they were painted.
TEST(VectorFillOrder, OrdersFacesThatOverlapTheirNeighboursByTilesToo) {
  for (unsigned seed : {5u, 6u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<Square> squares = shuffledGrid(random);
    for (Square& s : squares) s.side = 130;
    VectorFillOrder order(batchOf(squares), 100);
    expectPaintingOrderKept(squares, order);
    expectRunsNearTheirOrigins(order);
    EXPECT_LE(order.runs.size(), squares.size() / 8);
  }
}

// A cell of the overlap index crowded with faces stacked on one another
// keeps their painting order, though they lie in four tiles (the corner of
// four lies at 2560, 3584); the same on any number of threads.
TEST(VectorFillOrder, KeepsStackedFacesInOrderOnAnyNumberOfThreads) {
  std::mt19937 random(9);
  std::vector<Square> squares = shuffledGrid(random);
  std::uniform_int_distribution<int> jitter(0, 50);
  std::uniform_int_distribution<std::size_t> where(0, squares.size());
  for (int i = 0; i < 60; ++i)
    squares.insert(squares.begin() + static_cast<std::ptrdiff_t>(where(random)),
                   {2530 + jitter(random), 3554 + jitter(random), 40});
  VectorFillBatch batch = batchOf(squares);
  VectorFillOrder order(batch, 100);
  expectPaintingOrderKept(squares, order);
  for (int threads : {2, 5}) {
    VectorFillOrder other(batch, 100, threads);
    EXPECT_EQ(other.order, order.order) << threads;
    ASSERT_EQ(other.runs.size(), order.runs.size()) << threads;
  }
}

// A face larger than a tile stays where it stands; faces of no area fill
// nothing and are left out.
TEST(VectorFillOrder, KeepsLargeFacesInPlaceAndLeavesOutFacesOfNoArea) {
  std::mt19937 random(11);
  std::vector<Square> squares = shuffledGrid(random);
  const std::size_t large = squares.size() / 2;
  squares.insert(squares.begin() + static_cast<std::ptrdiff_t>(large), {500, 1500, 3000});
  VectorFillBatch batch = batchOf(squares);
  // A polygon of two corners, and one whose corners round onto a line.
  batch.points.insert(batch.points.end(), {{1, 1}, {2, 2}});
  batch.ends.push_back(static_cast<std::uint32_t>(batch.points.size()));
  batch.points.insert(batch.points.end(), {{1, 1}, {2, 1.001f}, {3, 1}});
  batch.ends.push_back(static_cast<std::uint32_t>(batch.points.size()));
  batch.colors.resize(batch.ends.size());
  VectorFillOrder order(batch, 100);
  EXPECT_EQ(order.turns[squares.size()], 0);
  EXPECT_EQ(order.turns[squares.size() + 1], 0);
  expectPaintingOrderKept(squares, order);
  ASSERT_EQ(order.order.size(), squares.size());
  EXPECT_EQ(order.order[large], large);
  std::vector<std::uint32_t> before(order.order.begin(), order.order.begin() + large);
  std::sort(before.begin(), before.end());
  for (std::size_t k = 0; k < large; ++k) EXPECT_EQ(before[k], k);
}

}  // namespace

// VectorFillOrder: a fill batch on a writer's grid, in an order that keeps neighbours together.
#pragma once

#include "vectorize/VectorFillBatch.h"

#include <cstdint>
#include <vector>

// The pipeline hands over the scene's faces back to front, which scatters
// neighbours over the page. A format that compresses its text only finds the
// corners a polygon shares with its neighbours when they are written close
// together, and it writes shorter numbers relative to a nearby origin. So
// this puts the polygons in the order of square tiles (about 5 mm on a
// page), and tells for each run of them the block of 2 x 2 tiles they lie in
// (or near), whose corner the writer may take as origin.
//
// The picture stays exactly the one of painting order: of two polygons
// whose insides overlap on the grid (a separating axis test of the rounded
// corners; neighbours that share a side or a corner do not overlap), the
// one painted first stays first. The polygons are taken as the nodes of
// that "before" relation and put out one at a time (Kahn's topological
// sort), always, of those whose predecessors are all out, the one of the
// first tile, and within a tile the first in painting order. The blocks go
// far to near, by the mean place of their polygons in painting order, the
// tiles of a block in turn: the faces that reach under their nearer
// neighbours (VectorUnderpaint) then mostly find what they wait for written
// already, and one that must wait comes out beside what it waited for.
// Where a cell of the overlap index holds many polygons, they keep their
// painting order among themselves rather than be tested pair by pair. A
// polygon larger than two tiles stays where it stands, everything before it
// written before it. A polygon of no area on the grid (VectorGrid::hasArea)
// fills nothing and is left out.
class VectorFillOrder {
public:
  struct Point {
    std::int32_t x, y;
  };
  // Polygons order[first, first + count). local: all lie in or near the
  // block whose bottom-left corner is origin, and the writer may write their
  // corners relative to it.
  struct Run {
    std::uint32_t first = 0, count = 0;
    bool local = false;
    Point origin{0, 0};
  };

  // unitsPerMillimetre: the grid; corners are rounded to it and clamped to
  // +-2^30 units. threads: how many the overlaps are looked for on; the
  // order does not depend on it.
  VectorFillOrder(const VectorFillBatch& batch, double unitsPerMillimetre, int threads = 1);

  // batch.points on the grid, at the same indexes.
  std::vector<Point> points;
  // Per polygon of the batch: 1 when its corners on the grid run
  // counter-clockwise, -1 clockwise, 0 when it has no area there.
  std::vector<std::int8_t> turns;
  // Polygon indexes of the batch, in the order to write them.
  std::vector<std::uint32_t> order;
  std::vector<Run> runs;

private:
  struct Box {
    std::int32_t x0, y0, x1, y1;
  };
  void orderSegment(const VectorFillBatch& batch, std::uint32_t begin, std::uint32_t end);
  bool overlap(const VectorFillBatch& batch, std::uint32_t a, std::uint32_t b) const;
  void append(std::uint32_t polygon, bool local, Point origin);

  int threads;
  std::vector<Box> boxes;
  std::vector<std::uint32_t> tileOf;  // tile index of each polygon small enough to move
  // The grid: cells of the overlap index, tiles and blocks, all counted
  // from (gridX, gridY), a block's corner.
  std::int64_t gridX = 0, gridY = 0;
  int cellShift = 6;  // cells 1 << cellShift units wide
  std::uint32_t cellsAcross = 0, tilesAcross = 0;
  // Scratch of orderSegment, kept zero between calls: per cell, per block.
  std::vector<std::uint32_t> cellStart;
  std::vector<std::uint64_t> blockSum;
  std::vector<std::uint32_t> blockCount;
};

// VectorFillOrder: tiles on a Z curve, and polygons moved on past those they overlap.
#include "vectorize/VectorFillOrder.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr std::int64_t reach = std::int64_t(1) << 30;
constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
// A tile is 1 << tileCells cells wide, a block 1 << blockTiles tiles.
constexpr int tileCells = 3, blockTiles = 1;
// Fewer polygons than this between two large ones stay in painting order.
constexpr std::uint32_t smallestSegment = 256;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The bits of v spread to the even places, for a Z-curve key.
std::uint64_t spread(std::uint32_t v) {
  std::uint64_t x = v;
  x = (x | x << 16) & 0x0000ffff0000ffffull;
  x = (x | x << 8) & 0x00ff00ff00ff00ffull;
  x = (x | x << 4) & 0x0f0f0f0f0f0f0f0full;
  x = (x | x << 2) & 0x3333333333333333ull;
  x = (x | x << 1) & 0x5555555555555555ull;
  return x;
}

}  // namespace

VectorFillOrder::VectorFillOrder(const VectorFillBatch& batch, double unitsPerMillimetre) {
  points.resize(batch.points.size());
  // Rounded half away from zero, as VectorNumbers::roundClamped does, and
  // inline: this runs for every corner of a million faces.
  auto grid = [&](float millimetres) {
    double v = millimetres * unitsPerMillimetre;
    if (!(v > -double(reach))) return static_cast<std::int32_t>(v < 0 ? -reach : 0);
    if (!(v < double(reach))) return static_cast<std::int32_t>(reach);
    return static_cast<std::int32_t>(v + (v < 0 ? -0.5 : 0.5));
  };
  for (std::size_t i = 0; i < batch.points.size(); ++i)
    points[i] = {grid(batch.points[i][0]), grid(batch.points[i][1])};

  const std::size_t n = batch.size();
  boxes.resize(n);
  turns.assign(n, 0);
  std::int64_t minX = reach, minY = reach, maxX = -reach, maxY = -reach;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t begin = batch.begin(i), end = batch.ends[i];
    if (end - begin < 3) continue;
    // Twice the signed area on the grid, exactly, as VectorGrid::hasArea
    // reckons it (corners that round alike add nothing to it).
    const Point& a = points[begin];
    std::int64_t twice = 0;
    for (std::uint32_t k = begin + 1; k + 1 < end; ++k)
      twice += std::int64_t(points[k].x - a.x) * (points[k + 1].y - a.y) -
               std::int64_t(points[k].y - a.y) * (points[k + 1].x - a.x);
    if (twice == 0) continue;
    turns[i] = twice > 0 ? 1 : -1;
    Box box{a.x, a.y, a.x, a.y};
    for (std::uint32_t k = begin + 1; k < end; ++k) {
      box.x0 = std::min(box.x0, points[k].x), box.x1 = std::max(box.x1, points[k].x);
      box.y0 = std::min(box.y0, points[k].y), box.y1 = std::max(box.y1, points[k].y);
    }
    boxes[i] = box;
    minX = std::min<std::int64_t>(minX, box.x0), maxX = std::max<std::int64_t>(maxX, box.x1);
    minY = std::min<std::int64_t>(minY, box.y0), maxY = std::max<std::int64_t>(maxY, box.y1);
  }
  order.reserve(n);
  if (minX > maxX) return;  // nothing fills

  // Cells 64 units wide, more on a page too large for a million of them.
  cellShift = 6;
  while ((((maxX - minX) >> cellShift) + 2) * (((maxY - minY) >> cellShift) + 2) > (1 << 20))
    ++cellShift;
  const std::int64_t cellSide = std::int64_t(1) << cellShift;
  const std::int64_t tileSide = cellSide << tileCells, blockSide = tileSide << blockTiles;
  gridX = floorDiv(minX, blockSide) * blockSide;
  gridY = floorDiv(minY, blockSide) * blockSide;
  cellsAcross = static_cast<std::uint32_t>((maxX - gridX) / cellSide + 1);
  const auto cellsUp = static_cast<std::uint32_t>((maxY - gridY) / cellSide + 1);
  tilesAcross = static_cast<std::uint32_t>((maxX - gridX) / tileSide + 1);
  const auto tilesUp = static_cast<std::uint32_t>((maxY - gridY) / tileSide + 1);

  std::vector<std::uint32_t> tiles(static_cast<std::size_t>(tilesAcross) * tilesUp);
  std::iota(tiles.begin(), tiles.end(), 0u);
  auto key = [&](std::uint32_t t) {
    return spread(t % tilesAcross) | spread(t / tilesAcross) << 1;
  };
  std::sort(tiles.begin(), tiles.end(),
            [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
  tileRank.resize(tiles.size());
  for (std::size_t r = 0; r < tiles.size(); ++r) tileRank[tiles[r]] = static_cast<std::uint32_t>(r);
  cellStart.assign(static_cast<std::size_t>(cellsAcross) * cellsUp, 0);

  // Segments of polygons that fit a tile, between the larger ones.
  tileOf.assign(n, none);
  std::uint32_t segment = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (turns[i] == 0) continue;
    const Box& b = boxes[i];
    if (b.x1 - b.x0 <= tileSide && b.y1 - b.y0 <= tileSide) {
      tileOf[i] =
          static_cast<std::uint32_t>(((b.y0 - gridY) >> (cellShift + tileCells)) * tilesAcross +
                                     ((b.x0 - gridX) >> (cellShift + tileCells)));
      continue;
    }
    orderSegment(batch, segment, i);
    append(i, false, {0, 0});
    segment = i + 1;
  }
  orderSegment(batch, segment, static_cast<std::uint32_t>(n));
}

void VectorFillOrder::orderSegment(const VectorFillBatch& batch, std::uint32_t begin,
                                   std::uint32_t end) {
  std::vector<std::uint32_t> members;  // the segment's polygons that fill, in painting order
  for (std::uint32_t i = begin; i < end; ++i)
    if (tileOf[i] != none) members.push_back(i);
  // Ordering a segment costs time in proportion to the tiles as well.
  auto inPaintingOrder = [&] {
    for (std::uint32_t i : members) append(i, false, {0, 0});
  };
  if (members.size() < std::max<std::size_t>(smallestSegment, tileRank.size() / 16))
    return inPaintingOrder();
  // Each polygon k (its place among the members, in painting order) is
  // placed by a rank, that of a tile on the curve, its own to begin with,
  // and among the polygons of a rank in painting order.
  const std::size_t m = members.size();
  std::vector<std::uint32_t> rankOf(m), placed(m), count;
  for (std::size_t k = 0; k < m; ++k) rankOf[k] = tileRank[tileOf[members[k]]];
  auto place = [&] {
    // A stable counting sort by rank.
    count.assign(tileRank.size() + 1, 0);
    for (std::size_t k = 0; k < m; ++k) ++count[rankOf[k] + 1];
    for (std::size_t r = 1; r < count.size(); ++r) count[r] += count[r - 1];
    for (std::size_t k = 0; k < m; ++k) placed[count[rankOf[k]]++] = static_cast<std::uint32_t>(k);
  };
  place();
  // From here on by place p, in which neighbours lie close: their boxes,
  // ranks and painting order.
  std::vector<Box> boxAt(m);
  std::vector<std::uint32_t> rankAt(m), initialRank(m);
  for (std::size_t p = 0; p < m; ++p) {
    if (p + 16 < m) __builtin_prefetch(&boxes[members[placed[p + 16]]]);
    boxAt[p] = boxes[members[placed[p]]];
    rankAt[p] = initialRank[p] = rankOf[placed[p]];
  }

  // The places whose boxes cover each cell, in ascending order: cell
  // touched[t] holds cellPlaces[starts[t], starts[t + 1]).
  auto forCells = [&](const Box& b, auto&& visit) {
    // Boxes lie above and right of the grid's corner; cells are a power of two wide.
    const std::int64_t x0 = (b.x0 - gridX) >> cellShift, x1 = (b.x1 - gridX) >> cellShift;
    const std::int64_t y1 = (b.y1 - gridY) >> cellShift;
    for (std::int64_t cy = (b.y0 - gridY) >> cellShift; cy <= y1; ++cy)
      for (std::int64_t cx = x0; cx <= x1; ++cx)
        visit(static_cast<std::size_t>(cy * cellsAcross + cx));
  };
  std::vector<std::size_t> touched;
  for (std::size_t p = 0; p < m; ++p)
    forCells(boxAt[p], [&](std::size_t c) {
      if (cellStart[c]++ == 0) touched.push_back(c);
    });
  std::sort(touched.begin(), touched.end());
  std::vector<std::uint32_t> starts(touched.size() + 1, 0);
  for (std::size_t t = 0; t < touched.size(); ++t) {
    starts[t + 1] = starts[t] + cellStart[touched[t]];
    cellStart[touched[t]] = starts[t];
  }
  std::vector<std::uint32_t> cellPlaces(starts.back());
  for (std::size_t p = 0; p < m; ++p)
    forCells(boxAt[p],
             [&](std::size_t c) { cellPlaces[cellStart[c]++] = static_cast<std::uint32_t>(p); });
  for (std::size_t c : touched) cellStart[c] = 0;

  // A polygon placed before an earlier one that it overlaps moves on to that
  // one's rank, after it. Moved, it may come after a later one that it
  // overlaps, which then moves in turn; ranks only grow, so this ends.
  std::vector<std::uint32_t> moved;
  auto moveOn = [&](std::uint32_t later, std::uint32_t earlier) {  // places
    if (rankAt[later] >= rankAt[earlier]) return;
    const Box &a = boxAt[later], &b = boxAt[earlier];
    if (a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) return;
    if (!overlap(batch, members[placed[later]], members[placed[earlier]])) return;
    rankAt[later] = rankAt[earlier];
    moved.push_back(later);
  };
  // Within a cell the places run by rank: only pairs of different ranks can
  // be out of painting order.
  // Faces that overlap their neighbours throughout (a painter's pieces, each
  // lying over those painted before it) leave nothing to gain and would move
  // in long chains: past a few moves in a hundred the segment keeps its
  // painting order.
  const std::size_t moveBudget = m / 64, totalBudget = m / 16;
  std::size_t moves = 0;
  for (std::size_t t = 0; t < touched.size() && moved.size() <= moveBudget; ++t) {
    std::uint32_t group = starts[t];
    for (std::uint32_t a = starts[t] + 1; a < starts[t + 1]; ++a) {
      const std::uint32_t pa = cellPlaces[a];
      if (initialRank[pa] != initialRank[cellPlaces[a - 1]]) group = a;
      for (std::uint32_t b = starts[t]; b < group; ++b) {
        const std::uint32_t pb = cellPlaces[b];
        if (placed[pb] > placed[pa]) moveOn(pb, pa);
      }
    }
  }
  if (moved.size() > moveBudget) return inPaintingOrder();
  while (!moved.empty()) {
    if (++moves > totalBudget) return inPaintingOrder();
    const std::uint32_t p = moved.back();
    moved.pop_back();
    forCells(boxAt[p], [&](std::size_t c) {
      std::size_t t = std::lower_bound(touched.begin(), touched.end(), c) - touched.begin();
      for (std::uint32_t a = starts[t]; a < starts[t + 1]; ++a) {
        const std::uint32_t q = cellPlaces[a];
        if (placed[q] > placed[p]) moveOn(q, p);
      }
    });
  }
  for (std::size_t p = 0; p < m; ++p) rankOf[placed[p]] = rankAt[p];
  place();

  // The block of the tile whose rank a polygon has is its origin.
  std::vector<std::uint32_t> tileAt(tileRank.size());
  for (std::size_t t = 0; t < tileRank.size(); ++t)
    tileAt[tileRank[t]] = static_cast<std::uint32_t>(t);
  const std::int64_t blockSide = std::int64_t(1) << (cellShift + tileCells + blockTiles);
  for (std::size_t p = 0; p < m; ++p) {
    std::uint32_t tile = tileAt[rankOf[placed[p]]];
    std::int64_t blockX = (tile % tilesAcross) >> blockTiles;
    std::int64_t blockY = (tile / tilesAcross) >> blockTiles;
    append(members[placed[p]], true,
           Point{static_cast<std::int32_t>(gridX + blockX * blockSide),
                 static_cast<std::int32_t>(gridY + blockY * blockSide)});
  }
}

bool VectorFillOrder::overlap(const VectorFillBatch& batch, std::uint32_t a,
                              std::uint32_t b) const {
  // Convex polygons overlap unless a side of one separates them; touching
  // along the axis is no overlap.
  auto separates = [&](std::uint32_t of) {
    std::uint32_t begin = batch.begin(of), end = batch.ends[of];
    for (std::uint32_t k = begin; k < end; ++k) {
      const Point& s = points[k];
      const Point& e = points[k + 1 < end ? k + 1 : begin];
      std::int64_t nx = std::int64_t(e.y) - s.y, ny = std::int64_t(s.x) - e.x;
      if (nx == 0 && ny == 0) continue;
      auto project = [&](std::uint32_t polygon, std::int64_t& low, std::int64_t& high) {
        low = std::numeric_limits<std::int64_t>::max();
        high = std::numeric_limits<std::int64_t>::min();
        for (std::uint32_t j = batch.begin(polygon); j < batch.ends[polygon]; ++j) {
          std::int64_t d = nx * points[j].x + ny * points[j].y;
          low = std::min(low, d), high = std::max(high, d);
        }
      };
      std::int64_t lowA, highA, lowB, highB;
      project(a, lowA, highA);
      project(b, lowB, highB);
      if (highA <= lowB || highB <= lowA) return true;
    }
    return false;
  };
  return !separates(a) && !separates(b);
}

void VectorFillOrder::append(std::uint32_t polygon, bool local, Point origin) {
  const auto at = static_cast<std::uint32_t>(order.size());
  order.push_back(polygon);
  if (!runs.empty()) {
    Run& last = runs.back();
    if (last.local == local &&
        (!local || (last.origin.x == origin.x && last.origin.y == origin.y))) {
      ++last.count;
      return;
    }
  }
  runs.push_back(Run{at, 1, local, origin});
}

// VectorFillOrder: blocks of tiles far to near, and a topological sort of the polygons that overlap.
#include "vectorize/VectorFillOrder.h"

#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr std::int64_t reach = std::int64_t(1) << 30;
constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
// A tile is 1 << tileCells cells wide, a block 1 << blockTiles tiles.
constexpr int tileCells = 3, blockTiles = 1;
// Fewer polygons than this between two large ones stay in painting order.
constexpr std::uint32_t smallestSegment = 64;
// A cell of more polygons keeps their painting order.
constexpr std::uint32_t crowdedCell = 24;
// A polygon whose box is wider or taller than this many tiles stays in place.
constexpr std::int64_t movableTiles = 2;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

VectorFillOrder::VectorFillOrder(const VectorFillBatch& batch, double unitsPerMillimetre,
                                 int threads)
    : threads(threads) {
  points.resize(batch.points.size());
  const std::size_t n = batch.size();
  boxes.resize(n);
  turns.assign(n, 0);
  // By chunks of polygons on the threads, each chunk with its own extent.
  const std::size_t chunks = VectorParallel::chunksFor(n, 4096, 256);
  struct Extent {
    std::int64_t minX = reach, minY = reach, maxX = -reach, maxY = -reach;
  };
  std::vector<Extent> extents(chunks);
  VectorParallel::forChunks(threads, n, chunks, [&](std::size_t chunk, std::size_t from,
                                                    std::size_t to) {
    // Rounded half away from zero, as VectorNumbers::roundClamped does, and
    // inline: this runs for every corner of a million faces.
    auto grid = [&](float millimetres) {
      double v = millimetres * unitsPerMillimetre;
      if (!(v > -double(reach))) return static_cast<std::int32_t>(v < 0 ? -reach : 0);
      if (!(v < double(reach))) return static_cast<std::int32_t>(reach);
      return static_cast<std::int32_t>(v + (v < 0 ? -0.5 : 0.5));
    };
    Extent& extent = extents[chunk];
    for (std::size_t i = from; i < to; ++i) {
      const std::uint32_t begin = batch.begin(i), end = batch.ends[i];
      for (std::uint32_t k = begin; k < end; ++k)
        points[k] = {grid(batch.points[k][0]), grid(batch.points[k][1])};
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
      extent.minX = std::min<std::int64_t>(extent.minX, box.x0);
      extent.maxX = std::max<std::int64_t>(extent.maxX, box.x1);
      extent.minY = std::min<std::int64_t>(extent.minY, box.y0);
      extent.maxY = std::max<std::int64_t>(extent.maxY, box.y1);
    }
  });
  Extent all;
  for (const Extent& e : extents) {
    all.minX = std::min(all.minX, e.minX), all.maxX = std::max(all.maxX, e.maxX);
    all.minY = std::min(all.minY, e.minY), all.maxY = std::max(all.maxY, e.maxY);
  }
  order.reserve(n);
  if (all.minX > all.maxX) return;  // nothing fills

  // Cells 64 units wide, more on a page too large for a million of them.
  cellShift = 6;
  while ((((all.maxX - all.minX) >> cellShift) + 2) * (((all.maxY - all.minY) >> cellShift) + 2) >
         (1 << 20))
    ++cellShift;
  const std::int64_t cellSide = std::int64_t(1) << cellShift;
  const std::int64_t tileSide = cellSide << tileCells, blockSide = tileSide << blockTiles;
  gridX = floorDiv(all.minX, blockSide) * blockSide;
  gridY = floorDiv(all.minY, blockSide) * blockSide;
  cellsAcross = static_cast<std::uint32_t>((all.maxX - gridX) / cellSide + 1);
  const auto cellsUp = static_cast<std::uint32_t>((all.maxY - gridY) / cellSide + 1);
  tilesAcross = static_cast<std::uint32_t>((all.maxX - gridX) / tileSide + 1);
  const auto tilesUp = static_cast<std::uint32_t>((all.maxY - gridY) / tileSide + 1);
  cellStart.assign(static_cast<std::size_t>(cellsAcross) * cellsUp, 0);
  blockSum.assign(static_cast<std::size_t>((tilesAcross >> blockTiles) + 1) *
                       ((tilesUp >> blockTiles) + 1),
                   0);
  blockCount.assign(blockSum.size(), 0);

  // Segments of polygons that fit a tile, between the larger ones.
  tileOf.assign(n, none);
  std::uint32_t segment = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (turns[i] == 0) continue;
    const Box& b = boxes[i];
    if (b.x1 - b.x0 <= movableTiles * tileSide && b.y1 - b.y0 <= movableTiles * tileSide) {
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
  if (members.size() < smallestSegment) {
    for (std::uint32_t i : members) append(i, false, {0, 0});
    return;
  }
  // From here on a polygon is k, its place among the members.
  const auto m = static_cast<std::uint32_t>(members.size());
  std::vector<Box> memberBoxes(m);
  for (std::uint32_t k = 0; k < m; ++k) memberBoxes[k] = boxes[members[k]];

  // The members whose boxes cover each cell, in painting order: cell
  // touched[t] holds cellMembers[starts[t], starts[t + 1]).
  auto forCells = [&](const Box& b, auto&& visit) {
    // Boxes lie above and right of the grid's corner; cells are a power of two wide.
    const std::int64_t x0 = (b.x0 - gridX) >> cellShift, x1 = (b.x1 - gridX) >> cellShift;
    const std::int64_t y1 = (b.y1 - gridY) >> cellShift;
    for (std::int64_t cy = (b.y0 - gridY) >> cellShift; cy <= y1; ++cy)
      for (std::int64_t cx = x0; cx <= x1; ++cx)
        visit(static_cast<std::size_t>(cy * cellsAcross + cx));
  };
  std::vector<std::size_t> touched;
  for (std::uint32_t k = 0; k < m; ++k)
    forCells(memberBoxes[k], [&](std::size_t c) {
      if (cellStart[c]++ == 0) touched.push_back(c);
    });
  // In order of cells: a segment that touches a good part of the page is
  // found sooner by a look at every cell than by sorting what it touched.
  if (touched.size() * 16 > cellStart.size()) {
    touched.clear();
    for (std::size_t c = 0; c < cellStart.size(); ++c)
      if (cellStart[c] != 0) touched.push_back(c);
  } else {
    std::sort(touched.begin(), touched.end());
  }
  std::vector<std::uint32_t> starts(touched.size() + 1, 0);
  for (std::size_t t = 0; t < touched.size(); ++t) {
    starts[t + 1] = starts[t] + cellStart[touched[t]];
    cellStart[touched[t]] = starts[t];
  }
  std::vector<std::uint32_t> cellMembers(starts.back());
  for (std::uint32_t k = 0; k < m; ++k)
    forCells(memberBoxes[k], [&](std::size_t c) { cellMembers[cellStart[c]++] = k; });
  for (std::size_t c : touched) cellStart[c] = 0;

  // The "before" relation: an edge from each member to each later one whose
  // inside overlaps its own. A pair is tested in one cell only, the one of
  // the bottom-left corner their boxes share; a crowded cell instead chains
  // its members in painting order, which orders every pair there. Cells by
  // chunks on the threads, each chunk's edges in a list of its own.
  const std::size_t chunks = VectorParallel::chunksFor(touched.size(), 256, 256);
  std::vector<std::vector<std::uint64_t>> edges(chunks);  // earlier << 32 | later
  VectorParallel::forChunks(threads, touched.size(), chunks, [&](std::size_t chunk,
                                                                 std::size_t from,
                                                                 std::size_t to) {
    std::vector<std::uint64_t>& found = edges[chunk];
    for (std::size_t t = from; t < to; ++t) {
      const std::uint32_t* list = cellMembers.data() + starts[t];
      const std::uint32_t count = starts[t + 1] - starts[t];
      if (count > crowdedCell) {
        for (std::uint32_t i = 0; i + 1 < count; ++i)
          found.push_back(std::uint64_t(list[i]) << 32 | list[i + 1]);
        continue;
      }
      for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const Box& a = memberBoxes[list[i]];
        for (std::uint32_t j = i + 1; j < count; ++j) {
          const Box& b = memberBoxes[list[j]];
          if (a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) continue;
          const std::int64_t cx = (std::max(a.x0, b.x0) - gridX) >> cellShift;
          const std::int64_t cy = (std::max(a.y0, b.y0) - gridY) >> cellShift;
          if (static_cast<std::size_t>(cy * cellsAcross + cx) != touched[t]) continue;
          if (overlap(batch, members[list[i]], members[list[j]]))
            found.push_back(std::uint64_t(list[i]) << 32 | list[j]);
        }
      }
    }
  });
  // The edges by their earlier member, and how many each member waits for.
  std::vector<std::uint32_t> firstEdge(m + 1, 0), waiting(m, 0);
  for (const std::vector<std::uint64_t>& found : edges)
    for (std::uint64_t e : found) {
      ++firstEdge[(e >> 32) + 1];
      ++waiting[static_cast<std::uint32_t>(e)];
    }
  for (std::uint32_t k = 0; k < m; ++k) firstEdge[k + 1] += firstEdge[k];
  std::vector<std::uint32_t> later(firstEdge[m]);
  {
    std::vector<std::uint32_t> fill(firstEdge.begin(), firstEdge.end() - 1);
    for (std::vector<std::uint64_t>& found : edges) {
      for (std::uint64_t e : found) later[fill[e >> 32]++] = static_cast<std::uint32_t>(e);
      found = std::vector<std::uint64_t>();
    }
  }

  // The blocks far to near, by the mean place of their members in painting
  // order (faces that reach under their nearer neighbours then mostly find
  // what they wait for written already), and the 2 x 2 tiles of a block in
  // turn: a member's rank.
  const std::uint32_t blocksAcross = (tilesAcross >> blockTiles) + 1;
  auto blockOf = [&](std::uint32_t tile) {
    return ((tile / tilesAcross) >> blockTiles) * blocksAcross + ((tile % tilesAcross) >> blockTiles);
  };
  constexpr std::uint32_t tilesInBlock = 1u << (2 * blockTiles), tileMask = (1u << blockTiles) - 1;
  auto tileInBlock = [&](std::uint32_t tile) {
    return ((tile / tilesAcross) & tileMask) << blockTiles | ((tile % tilesAcross) & tileMask);
  };
  std::vector<std::uint32_t> blocks;
  for (std::uint32_t k = 0; k < m; ++k) {
    const std::uint32_t b = blockOf(tileOf[members[k]]);
    if (blockCount[b]++ == 0) blocks.push_back(b);
    blockSum[b] += k;
  }
  auto meanOf = [&](std::uint32_t b) { return blockSum[b] / blockCount[b]; };
  std::sort(blocks.begin(), blocks.end(), [&](std::uint32_t a, std::uint32_t b) {
    return meanOf(a) < meanOf(b) || (meanOf(a) == meanOf(b) && a < b);
  });
  for (std::uint32_t r = 0; r < blocks.size(); ++r) blockCount[blocks[r]] = r;  // now its rank
  std::vector<std::uint32_t> rankOf(m), byRank(m), rankStart(blocks.size() * tilesInBlock + 1, 0);
  for (std::uint32_t k = 0; k < m; ++k) {
    const std::uint32_t tile = tileOf[members[k]];
    rankOf[k] = blockCount[blockOf(tile)] * tilesInBlock + tileInBlock(tile);
    ++rankStart[rankOf[k] + 1];
  }
  for (std::size_t r = 1; r < rankStart.size(); ++r) rankStart[r] += rankStart[r - 1];
  for (std::uint32_t k = 0; k < m; ++k) byRank[rankStart[rankOf[k]]++] = k;  // painting order within a rank
  for (std::uint32_t b : blocks) blockSum[b] = blockCount[b] = 0;

  // Kahn's sort: out goes the member of the lowest key (rank, then painting
  // order) of those that wait for nothing. The free members of a rank are a
  // heap in that rank's part of free, which holds all of them in the end.
  const auto ranks = static_cast<std::uint32_t>(rankStart.size() - 1);
  std::vector<std::uint32_t> free(m), freeCount(ranks, 0);
  // A bit for each rank that has free members, to find the lowest.
  std::vector<std::uint64_t> hasFree((ranks + 63) / 64, 0);
  const std::greater<std::uint32_t> after;
  auto makeFree = [&](std::uint32_t k) {
    const std::uint32_t r = rankOf[k];
    std::uint32_t* heap = free.data() + (r == 0 ? 0 : rankStart[r - 1]);
    heap[freeCount[r]++] = k;
    std::push_heap(heap, heap + freeCount[r], after);
    hasFree[r / 64] |= std::uint64_t(1) << (r % 64);
  };
  for (std::uint32_t k : byRank)
    if (waiting[k] == 0) makeFree(k);
  const std::int64_t blockSide = std::int64_t(1) << (cellShift + tileCells + blockTiles);
  const std::int64_t margin = blockSide / 2;
  bool inRun = false;
  Point origin{0, 0};
  for (std::size_t word = 0;;) {
    while (word < hasFree.size() && hasFree[word] == 0) ++word;
    if (word == hasFree.size()) break;
    const auto lowest = static_cast<std::uint32_t>(word * 64 + __builtin_ctzll(hasFree[word]));
    std::uint32_t* heap = free.data() + (lowest == 0 ? 0 : rankStart[lowest - 1]);
    std::pop_heap(heap, heap + freeCount[lowest], after);
    const std::uint32_t k = heap[--freeCount[lowest]];
    if (freeCount[lowest] == 0) {
      hasFree[word] &= ~(std::uint64_t(1) << (lowest % 64));
    } else {
      // The likely next: fetch what it needs while this one is done.
      __builtin_prefetch(&firstEdge[heap[0]]);
      __builtin_prefetch(&memberBoxes[heap[0]]);
    }
    for (std::uint32_t e = firstEdge[k]; e < firstEdge[k + 1]; ++e) {
      const std::uint32_t s = later[e];
      if (--waiting[s] == 0) {
        makeFree(s);
        word = std::min<std::size_t>(word, rankOf[s] / 64);
      }
    }
    // A polygon that came out late, beside what it waited for, stays in the
    // block of the run when it lies near it.
    const std::uint32_t polygon = members[k];
    const Box& b = memberBoxes[k];
    if (!inRun || b.x0 < origin.x - margin || b.y0 < origin.y - margin ||
        b.x1 > origin.x + blockSide + margin || b.y1 > origin.y + blockSide + margin) {
      const std::uint32_t tile = tileOf[polygon];
      origin = Point{
          static_cast<std::int32_t>(gridX + ((tile % tilesAcross) >> blockTiles) * blockSide),
          static_cast<std::int32_t>(gridY + ((tile / tilesAcross) >> blockTiles) * blockSide)};
      inRun = true;
    }
    append(polygon, true, origin);
  }
}

bool VectorFillOrder::overlap(const VectorFillBatch& batch, std::uint32_t a,
                              std::uint32_t b) const {
  // Convex polygons overlap unless a side of one separates them; touching
  // along the axis is no overlap. Of polygons that are not convex, this
  // takes some apart that do not overlap as overlapping, never the other
  // way round: a separating side separates their hulls.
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

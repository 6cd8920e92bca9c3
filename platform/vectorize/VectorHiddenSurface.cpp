// VectorHiddenSurface: the depth raster pass, the painting order, and each face whole, cut or dropped.
#include "vectorize/VectorHiddenSurface.h"

#include "vectorize/VectorCoverGrid.h"
#include "vectorize/VectorFaceCut.h"
#include "vectorize/VectorHashing.h"
#include "vectorize/VectorParallel.h"
#include "vectorize/VectorPieceUnion.h"

#include <algorithm>
#include <cstring>

bool VectorHiddenSurface::depthPlane(const VectorProjection::Triangle& t, double& a, double& b,
                                     double& c) {
  double x1 = static_cast<double>(t.x[1]) - t.x[0], y1 = static_cast<double>(t.y[1]) - t.y[0];
  double d1 = static_cast<double>(t.depth[1]) - t.depth[0];
  double x2 = static_cast<double>(t.x[2]) - t.x[0], y2 = static_cast<double>(t.y[2]) - t.y[0];
  double d2 = static_cast<double>(t.depth[2]) - t.depth[0];
  double det = x1 * y2 - x2 * y1;
  if (det == 0) {
    a = b = 0;
    c = t.depth[0];
    return false;
  }
  a = (d1 * y2 - d2 * y1) / det;
  b = (x1 * d2 - x2 * d1) / det;
  c = t.depth[0] - a * t.x[0] - b * t.y[0];
  return true;
}

namespace {

using VectorHashing::bitsOf;
using VectorHashing::mix;

// A face's corners as bits, in an order that does not depend on the order
// they were given in: equal for two faces with the same three corners.
struct Corners {
  std::uint32_t bits[9];

  explicit Corners(const VectorProjection::Triangle& t) {
    std::uint32_t corner[3][3];
    for (int k = 0; k < 3; ++k) {
      corner[k][0] = bitsOf(t.x[k]);
      corner[k][1] = bitsOf(t.y[k]);
      corner[k][2] = bitsOf(t.depth[k]);
    }
    int order[3] = {0, 1, 2};
    auto less = [&](int p, int q) {
      return std::lexicographical_compare(corner[p], corner[p] + 3, corner[q], corner[q] + 3);
    };
    std::sort(order, order + 3, less);
    for (int k = 0; k < 3; ++k) std::memcpy(bits + 3 * k, corner[order[k]], sizeof corner[0]);
  }
  bool operator==(const Corners& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
};

// A hash of a face's corners that does not depend on their order.
std::uint64_t hashOf(const VectorProjection::Triangle& t) {
  std::uint64_t h = 0;
  for (int k = 0; k < 3; ++k)
    h += mix((static_cast<std::uint64_t>(bitsOf(t.x[k])) << 32 | bitsOf(t.y[k])) ^
             mix(bitsOf(t.depth[k]) + 0x9e3779b97f4a7c15ULL));
  return mix(h);
}

// The faces that repeat one before them exactly (the same corners at the
// same depths). Of faces at one depth the first drawn keeps each pixel
// centre, and one that ties with a face drawn before it is hidden, so a
// repeat shows nowhere; it is dropped before the raster, which would
// otherwise draw each of a thousand copies of one large face in full.
std::vector<bool> repeats(const std::vector<VectorProjection::Triangle>& triangles, int threads) {
  const std::size_t n = triangles.size();
  std::vector<bool> repeated(n, false);
  std::vector<std::uint64_t> hashes(n);
  VectorParallel::forChunks(threads, n, VectorParallel::chunksFor(n, 8192), [&](std::size_t, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i) hashes[i] = hashOf(triangles[i]);
  });
  // Two small bitmaps, sixteen bits a face, find the hashes met twice: only
  // the faces of those (the repeats, and a few others by chance) are looked
  // at in full, in a table that stays small.
  std::size_t bits = 1024;
  while (bits < 16 * n) bits *= 2;
  std::vector<bool> once(bits, false), twice(bits, false);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t bit = hashes[i] & (bits - 1);
    if (once[bit])
      twice[bit] = true;
    else
      once[bit] = true;
  }
  std::vector<std::uint32_t> doubtful;
  for (std::size_t i = 0; i < n; ++i)
    if (twice[hashes[i] & (bits - 1)]) doubtful.push_back(static_cast<std::uint32_t>(i));
  // A slot: the face, and the high half of its hash to tell most others
  // apart without looking at their corners.
  std::size_t size = 64;
  while (size < 2 * doubtful.size()) size *= 2;
  constexpr std::uint64_t empty = ~0ULL;
  std::vector<std::uint64_t> slots(size, empty);
  for (std::uint32_t i : doubtful) {
    const std::uint64_t hash = hashes[i], mark = hash & 0xffffffff00000000ULL;
    bool same = false;
    std::size_t slot = (hash >> 7) & (size - 1);
    for (; slots[slot] != empty; slot = (slot + 1) & (size - 1)) {
      if ((slots[slot] & 0xffffffff00000000ULL) != mark) continue;
      if (Corners(triangles[static_cast<std::uint32_t>(slots[slot])]) == Corners(triangles[i])) {
        same = true;
        break;
      }
    }
    if (same)
      repeated[i] = true;
    else
      slots[slot] = mark | i;
  }
  return repeated;
}

// Sorts numbers by their high 32 bits, keeping the order of those with the
// same high bits (a stable radix sort, three passes of 11 bits): numbers
// whose low bits are their place come out in the order of the whole number.
void sortByHighHalf(std::vector<std::uint64_t>& keys) {
  std::vector<std::uint64_t> other(keys.size());
  for (int shift = 32; shift < 64; shift += 11) {
    std::size_t counts[2048] = {};
    for (std::uint64_t key : keys) ++counts[(key >> shift) & 2047];
    std::size_t sum = 0;
    for (std::size_t& count : counts) {
      std::size_t here = count;
      count = sum;
      sum += here;
    }
    for (std::uint64_t key : keys) other[counts[(key >> shift) & 2047]++] = key;
    keys.swap(other);
  }
}

// The depth raster drawn in bands of rows, each band's triangles in the
// scene's order, so every pixel sees the triangles in the same order as in
// one pass.
void drawRaster(const VectorProjection& projection, const std::vector<bool>& repeated,
                VectorDepthRaster& raster, int threads, std::vector<std::uint32_t>& covered) {
  const std::size_t n = projection.triangles.size();
  if (threads <= 1) {
    // One thread draws in the scene's order straight away.
    for (std::size_t i = 0; i < n; ++i)
      if (!repeated[i])
        raster.draw(projection.triangles[i], static_cast<std::uint32_t>(i), covered[i], 0, raster.height());
    return;
  }
  const std::size_t bands = VectorParallel::chunksFor(static_cast<std::size_t>(raster.height()), 32, 64);
  std::vector<std::vector<std::uint32_t>> members(bands);
  std::vector<int> first(n), last(n);
  VectorParallel::forChunks(threads, n, VectorParallel::chunksFor(n, 4096), [&](std::size_t, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i) {
      if (repeated[i])
        first[i] = last[i] = 0;
      else
        raster.rows(projection.triangles[i], first[i], last[i]);
    }
  });
  auto bandOf = [&](int row) {
    return static_cast<std::size_t>(row) * bands / static_cast<std::size_t>(raster.height());
  };
  auto rowOf = [&](std::size_t band) {
    // The first row of a band: the inverse of bandOf.
    return static_cast<int>((band * static_cast<std::size_t>(raster.height()) + bands - 1) / bands);
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (first[i] >= last[i]) continue;
    for (std::size_t band = bandOf(first[i]); band <= bandOf(last[i] - 1); ++band)
      members[band].push_back(static_cast<std::uint32_t>(i));
  }
  std::vector<std::vector<std::uint32_t>> counts(bands);
  VectorParallel::forChunks(threads, bands, bands, [&](std::size_t band, std::size_t, std::size_t) {
    counts[band].assign(members[band].size(), 0);
    int from = rowOf(band), to = rowOf(band + 1);
    for (std::size_t k = 0; k < members[band].size(); ++k) {
      std::uint32_t id = members[band][k];
      raster.draw(projection.triangles[id], id, counts[band][k], from, to);
    }
  });
  for (std::size_t band = 0; band < bands; ++band)
    for (std::size_t k = 0; k < members[band].size(); ++k) covered[members[band][k]] += counts[band][k];
}

}  // namespace

void VectorHiddenSurface::run(const VectorProjection& projection, VectorDepthRaster& raster,
                              bool overpaint, int threads, VectorVisibleFaces& visible,
                              VectorSideNeighbours& neighbours) {
  visible.clear();
  const std::size_t n = projection.triangles.size();
  std::vector<std::uint32_t> covered(n, 0), owned(n, 0);
  const std::vector<bool> repeated = repeats(projection.triangles, threads);
  drawRaster(projection, repeated, raster, threads, covered);
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) {
      std::uint32_t id = raster.face(x, y);
      if (id != VectorDepthRaster::none) ++owned[id];
    }

  // Far to near by mean depth; faces of one depth in the scene's order.
  // Sorted as one number each: the depth's bits turned so that the farther
  // is the smaller, then the face (numbered in order, so a sort by the depth
  // alone that keeps the order of ties gives it).
  std::vector<std::uint64_t> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    const VectorProjection::Triangle& t = projection.triangles[i];
    float d = (t.depth[0] + t.depth[1] + t.depth[2]) / 3;
    if (d == 0) d = 0;  // -0 and 0 are one depth
    std::uint32_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;  // ascending with d
    keys[i] = static_cast<std::uint64_t>(~bits) << 32 | i;
  }
  sortByHighHalf(keys);
  std::vector<std::uint32_t> order(n), rank(n);
  for (std::size_t k = 0; k < n; ++k) {
    order[k] = static_cast<std::uint32_t>(keys[k]);
    rank[order[k]] = static_cast<std::uint32_t>(k);
  }
  std::vector<std::uint64_t>().swap(keys);

  // Covers are proved across the sides that faces nearest at some centre
  // share; a face nearest nowhere is hidden, or shows only in a sliver.
  std::vector<bool> seen(n);
  for (std::size_t i = 0; i < n; ++i) seen[i] = owned[i] > 0;
  neighbours.build(projection, seen, threads);
  // Most faces nearest nowhere lie well behind a surface without a gap (the
  // far side of a solid): the grid proves that in a few reads.
  const VectorCoverGrid grid(projection, raster, seen, neighbours);

  // Faces are cut in chunks of the scene's order, in which neighbours come
  // together and read the same part of the raster, each chunk on a thread
  // with its own pieces; then they are laid out in painting order.
  const std::size_t chunks = VectorParallel::chunksFor(n, 1024);
  std::vector<VectorFaceCut::Outcome> outcome(n, VectorFaceCut::WHOLE);
  std::vector<std::uint32_t> firstPiece(n + 1, 0);
  std::vector<std::vector<VectorPieceUnion::Polygon>> chunkPieces(chunks);
  VectorParallel::forChunks(threads, n, chunks, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
    VectorFaceCut cutter(projection, raster, neighbours, rank, overpaint);
    std::vector<VectorPieceUnion::Polygon>& pieces = chunkPieces[chunk];
    std::vector<VectorConvexPolygon> facePieces;
    for (std::size_t id = begin; id < end; ++id) {
      firstPiece[id] = static_cast<std::uint32_t>(pieces.size());
      if (covered[id] > 0 && owned[id] == covered[id]) continue;
      if (repeated[id]) {
        outcome[id] = VectorFaceCut::HIDDEN;
        continue;
      }
      if (owned[id] == 0) {
        const VectorProjection::Triangle& t = projection.triangles[id];
        double a, b, c;
        if (!depthPlane(t, a, b, c) || grid.hides(t, depthTolerance(a, b, projection.depthScale))) {
          outcome[id] = VectorFaceCut::HIDDEN;
          continue;
        }
      }
      outcome[id] = cutter.cut(static_cast<std::uint32_t>(id), covered[id], owned[id], facePieces);
      // A face's pieces as few polygons as they make.
      if (outcome[id] == VectorFaceCut::PIECES) VectorPieceUnion::join(facePieces, pieces);
    }
  });
  // Each face's pieces: chunk c holds faces [n c / chunks, n (c + 1) / chunks).
  std::vector<std::uint32_t> chunkOf(n);
  for (std::size_t c = 0; c < chunks; ++c)
    for (std::size_t id = n * c / chunks; id < n * (c + 1) / chunks; ++id) chunkOf[id] = static_cast<std::uint32_t>(c);
  for (std::uint32_t id : order) {
    if (outcome[id] == VectorFaceCut::HIDDEN) {
      ++visible.hiddenTriangles;
    } else if (outcome[id] == VectorFaceCut::WHOLE) {
      ++visible.wholeTriangles;
      visible.pieces.push_back({id, 0, 0});
    } else {
      ++visible.partialTriangles;
      const std::vector<VectorPieceUnion::Polygon>& pieces = chunkPieces[chunkOf[id]];
      bool last = id + 1 == n || chunkOf[id + 1] != chunkOf[id];
      std::uint32_t end = last ? static_cast<std::uint32_t>(pieces.size()) : firstPiece[id + 1];
      for (std::uint32_t k = firstPiece[id]; k < end; ++k) {
        const VectorPieceUnion::Polygon& corners = pieces[k];
        visible.pieces.push_back({id, static_cast<std::uint32_t>(visible.corners.size()),
                                  static_cast<std::uint32_t>(corners.size())});
        visible.corners.insert(visible.corners.end(), corners.begin(), corners.end());
      }
    }
  }
}

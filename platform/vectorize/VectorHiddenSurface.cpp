// VectorHiddenSurface: the depth raster pass, the painting order, and each face whole, cut or dropped.
#include "vectorize/VectorHiddenSurface.h"

#include "vectorize/VectorFaceCut.h"
#include "vectorize/VectorParallel.h"
#include "vectorize/VectorPieceUnion.h"

#include <algorithm>
#include <numeric>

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

// The depth raster drawn in bands of rows, each band's triangles in the
// scene's order, so every pixel sees the triangles in the same order as in
// one pass.
void drawRaster(const VectorProjection& projection, VectorDepthRaster& raster, int threads,
                std::vector<std::uint32_t>& covered) {
  const std::size_t n = projection.triangles.size();
  const std::size_t bands = VectorParallel::chunksFor(static_cast<std::size_t>(raster.height()), 32, 64);
  std::vector<std::vector<std::uint32_t>> members(bands);
  std::vector<int> first(n), last(n);
  VectorParallel::forChunks(threads, n, VectorParallel::chunksFor(n, 4096), [&](std::size_t, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i) raster.rows(projection.triangles[i], first[i], last[i]);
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
                              bool overpaint, int threads, VectorVisibleFaces& visible) {
  visible.clear();
  const std::size_t n = projection.triangles.size();
  std::vector<std::uint32_t> covered(n, 0), owned(n, 0);
  drawRaster(projection, raster, threads, covered);
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) {
      std::uint32_t id = raster.face(x, y);
      if (id != VectorDepthRaster::none) ++owned[id];
    }

  // Far to near; faces of one depth in the scene's order.
  std::vector<float> depth(n);
  for (std::size_t i = 0; i < n; ++i) {
    const VectorProjection::Triangle& t = projection.triangles[i];
    depth[i] = (t.depth[0] + t.depth[1] + t.depth[2]) / 3;
  }
  std::vector<std::uint32_t> order(n), rank(n);
  std::iota(order.begin(), order.end(), 0u);
  VectorParallel::sort(threads, order.begin(), order.end(), [&](std::uint32_t p, std::uint32_t q) {
    return depth[p] > depth[q] || (depth[p] == depth[q] && p < q);
  });
  for (std::size_t k = 0; k < n; ++k) rank[order[k]] = static_cast<std::uint32_t>(k);

  // Covers are proved across the sides that faces nearest at some centre
  // share; a face nearest nowhere is hidden, or shows only in a sliver.
  std::vector<bool> seen(n);
  for (std::size_t i = 0; i < n; ++i) seen[i] = owned[i] > 0;
  VectorSideNeighbours neighbours;
  neighbours.build(projection, seen, threads);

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

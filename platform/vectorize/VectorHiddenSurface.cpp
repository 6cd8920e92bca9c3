// VectorHiddenSurface: the depth raster pass, the painting order, and each face whole, cut or dropped.
#include "vectorize/VectorHiddenSurface.h"

#include "vectorize/VectorFaceCut.h"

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

void VectorHiddenSurface::run(const VectorProjection& projection, VectorDepthRaster& raster,
                              bool overpaint, VectorVisibleFaces& visible) {
  visible.clear();
  const std::size_t n = projection.triangles.size();
  std::vector<std::uint32_t> covered(n, 0), owned(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    raster.draw(projection.triangles[i], static_cast<std::uint32_t>(i), covered[i]);
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) {
      std::uint32_t id = raster.face(x, y);
      if (id != VectorDepthRaster::none) ++owned[id];
    }

  // Far to near; stable, so faces of one depth keep the scene's order.
  std::vector<float> depth(n);
  for (std::size_t i = 0; i < n; ++i) {
    const VectorProjection::Triangle& t = projection.triangles[i];
    depth[i] = (t.depth[0] + t.depth[1] + t.depth[2]) / 3;
  }
  std::vector<std::uint32_t> order(n), rank(n);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t p, std::uint32_t q) { return depth[p] > depth[q]; });
  for (std::size_t k = 0; k < n; ++k) rank[order[k]] = static_cast<std::uint32_t>(k);

  // Faces are cut in the scene's order, in which neighbours come together
  // and read the same part of the raster, and then laid out in painting order.
  // Covers are proved across the sides that faces nearest at some centre
  // share; a face nearest nowhere is hidden, or shows only in a sliver.
  std::vector<bool> seen(n);
  for (std::size_t i = 0; i < n; ++i) seen[i] = owned[i] > 0;
  VectorSideNeighbours neighbours;
  neighbours.build(projection, seen);
  VectorFaceCut cutter(projection, raster, neighbours, rank, overpaint);
  std::vector<VectorFaceCut::Outcome> outcome(n, VectorFaceCut::WHOLE);
  std::vector<std::uint32_t> firstPiece(n + 1, 0);
  std::vector<VectorConvexPolygon> pieces, facePieces;
  for (std::uint32_t id = 0; id < n; ++id) {
    firstPiece[id] = static_cast<std::uint32_t>(pieces.size());
    if (covered[id] > 0 && owned[id] == covered[id]) continue;
    outcome[id] = cutter.cut(id, covered[id], owned[id], facePieces);
    if (outcome[id] == VectorFaceCut::PIECES)
      for (VectorConvexPolygon& piece : facePieces) pieces.push_back(std::move(piece));
  }
  firstPiece[n] = static_cast<std::uint32_t>(pieces.size());
  for (std::uint32_t id : order) {
    if (outcome[id] == VectorFaceCut::HIDDEN) {
      ++visible.hiddenTriangles;
    } else if (outcome[id] == VectorFaceCut::WHOLE) {
      ++visible.wholeTriangles;
      visible.pieces.push_back({id, 0, 0});
    } else {
      ++visible.partialTriangles;
      for (std::uint32_t k = firstPiece[id]; k < firstPiece[id + 1]; ++k) {
        const std::vector<VectorConvexPolygon::Point>& corners = pieces[k].corners;
        visible.pieces.push_back({id, static_cast<std::uint32_t>(visible.corners.size()),
                                  static_cast<std::uint32_t>(corners.size())});
        visible.corners.insert(visible.corners.end(), corners.begin(), corners.end());
      }
    }
  }
}

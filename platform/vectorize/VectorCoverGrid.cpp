// VectorCoverGrid: the seen faces' depths and open sides marked on tiles, and the test of a face's tiles.
#include "vectorize/VectorCoverGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Which side of the line from p to q the point lies on: > 0 left, < 0 right.
double sideOf(double px, double py, double qx, double qy, double x, double y) {
  // This is the cross product of p to q with p to the point, twice the signed area of the triangle
  // they form: p (0, 0), q (4, 0) and point (0, 3) give 12. Callers compare only signs, so nothing
  // is normalised.
  return (qx - px) * (y - py) - (qy - py) * (x - px);
}

}  // namespace

// Sizes round up, so a partial tile at the right or bottom edge still counts. A tile no seen face
// reaches keeps a farthest depth of minus infinity, which passes any depth test; that is why hides
// also asks for a filled tile.
VectorCoverGrid::VectorCoverGrid(const VectorProjection& projection, const VectorDepthRaster& raster,
                                 const std::vector<bool>& seen,
                                 const VectorSideNeighbours& neighbours)
    : columns((raster.width() + tileSize - 1) / tileSize),
      rows((raster.height() + tileSize - 1) / tileSize),
      tiles(static_cast<std::size_t>(columns) * rows,
            Tile{-std::numeric_limits<float>::infinity(), false, false}) {
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x)
      if (raster.face(x, y) != VectorDepthRaster::none)
        tiles[static_cast<std::size_t>(y / tileSize) * columns + x / tileSize].filled = true;
  // Boxes are marked clipped to the grid: a face that reaches beyond it is
  // never proved hidden.
  auto mark = [&](double x0, double y0, double x1, double y1, auto&& change) {
    int tx0 = std::clamp(static_cast<int>(std::floor(x0 / tileSize)), 0, columns - 1);
    int ty0 = std::clamp(static_cast<int>(std::floor(y0 / tileSize)), 0, rows - 1);
    int tx1 = std::clamp(static_cast<int>(std::floor(x1 / tileSize)), 0, columns - 1);
    int ty1 = std::clamp(static_cast<int>(std::floor(y1 / tileSize)), 0, rows - 1);
    for (int ty = ty0; ty <= ty1; ++ty)
      for (int tx = tx0; tx <= tx1; ++tx) change(tiles[static_cast<std::size_t>(ty) * columns + tx]);
  };
  const std::size_t n = projection.triangles.size();
  for (std::size_t f = 0; f < n; ++f) {
    // Only seen faces may cover others, so the rest leave no marks.
    if (!seen[f]) continue;
    const VectorProjection::Triangle& t = projection.triangles[f];
    // The farthest corner bounds the whole face's depth: corners at 0.2, 0.3 and 0.4 mark 0.4 on
    // every tile of the face's box, even those the face itself misses. Such excess can only make
    // hides answer false.
    float farthest = std::max({t.depth[0], t.depth[1], t.depth[2]});
    mark(std::min({t.x[0], t.x[1], t.x[2]}), std::min({t.y[0], t.y[1], t.y[2]}),
         std::max({t.x[0], t.x[1], t.x[2]}), std::max({t.y[0], t.y[1], t.y[2]}),
         [farthest](Tile& tile) { tile.farthest = std::max(tile.farthest, farthest); });
    for (int k = 0; k < 3; ++k) {
      int next = (k + 1) % 3, third = (k + 2) % 3;
      double px = t.x[k], py = t.y[k], qx = t.x[next], qy = t.y[next];
      bool shared = false;
      std::uint32_t other = neighbours.across(static_cast<std::uint32_t>(f), k);
      if (other != VectorSideNeighbours::none) {
        const VectorProjection::Triangle& o = projection.triangles[other];
        double own = sideOf(px, py, qx, qy, t.x[third], t.y[third]);
        // The neighbour's corner off the side decides. With own 12, a beyond of -8 continues the
        // surface across the side; a beyond of 8 means both faces fold back to the same side,
        // where the cover ends, so the side stays open. Ends are matched by exact coordinates.
        for (int c = 0; c < 3; ++c) {
          bool end = (o.x[c] == t.x[k] && o.y[c] == t.y[k]) || (o.x[c] == t.x[next] && o.y[c] == t.y[next]);
          if (end) continue;
          double beyond = sideOf(px, py, qx, qy, o.x[c], o.y[c]);
          shared = (own > 0 && beyond < 0) || (own < 0 && beyond > 0);
        }
      }
      if (!shared)
        mark(std::min(px, qx), std::min(py, qy), std::max(px, qx), std::max(py, qy),
             [](Tile& tile) { tile.open = true; });
    }
  }
}

bool VectorCoverGrid::tilesOf(double x0, double y0, double x1, double y1, int& tx0, int& ty0,
                              int& tx1, int& ty1) const {
  // Written as a negated conjunction so that a NaN bound is refused too. Past this test the casts
  // round down and the indices stay inside the grid.
  if (!(x0 >= 0 && y0 >= 0 && x1 < static_cast<double>(columns) * tileSize &&
        y1 < static_cast<double>(rows) * tileSize))
    return false;
  tx0 = static_cast<int>(x0 / tileSize);
  ty0 = static_cast<int>(y0 / tileSize);
  tx1 = static_cast<int>(x1 / tileSize);
  ty1 = static_cast<int>(y1 / tileSize);
  return true;
}

// The proof: with no open side in the tiles, the seen cover cannot end within them, so one filled
// tile means it spans them all, and every tile's farthest depth is nearer than this face. False
// means not proved, not visible.
bool VectorCoverGrid::hides(const VectorProjection::Triangle& t, double tolerance) const {
  // The tiles of the box a little beyond the face, so that the face lies
  // inside them and not on their edge.
  const double margin = 1e-3;
  int tx0, ty0, tx1, ty1;
  if (!tilesOf(std::min({t.x[0], t.x[1], t.x[2]}) - margin, std::min({t.y[0], t.y[1], t.y[2]}) - margin,
               std::max({t.x[0], t.x[1], t.x[2]}) + margin, std::max({t.y[0], t.y[1], t.y[2]}) + margin,
               tx0, ty0, tx1, ty1))
    return false;
  // With a nearest corner at 0.5 and a tolerance of 0.01, the cover must lie nearer than 0.49.
  const double nearest = std::min({t.depth[0], t.depth[1], t.depth[2]}) - tolerance;
  bool filled = false;
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      const Tile& tile = tiles[static_cast<std::size_t>(ty) * columns + tx];
      if (tile.open || !(tile.farthest < nearest)) return false;
      filled = filled || tile.filled;
    }
  return filled;
}

// VectorTransparentFaces: see-through faces split off by alpha, projected, and cut by the opaque faces in front of them.
#include "vectorize/VectorTransparentFaces.h"

#include "vectorize/VectorFaceCut.h"
#include "vectorize/VectorHiddenSurface.h"
#include "vectorize/VectorParallel.h"
#include "vectorize/VectorPieceUnion.h"
#include "vectorize/VectorSideNeighbours.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The alpha in 255ths: 255 for opaque, and for an alpha that is no number.
int levelOf(float alpha) {
  if (!(alpha < 1)) return 255;
  return static_cast<int>(std::lround(std::max(0.0f, alpha) * 255));
}

}  // namespace

bool VectorTransparentFaces::split(const VectorScene& scene, VectorScene& opaque) {
  layers.clear();
  int layerOf[256];
  std::fill(std::begin(layerOf), std::end(layerOf), -1);
  bool any = false;
  for (const VectorScene::Triangle& t : scene.triangles) {
    const int level = levelOf(t.alpha);
    if (level == 255) continue;
    any = true;
    layerOf[level] = 0;
  }
  if (!any) return false;
  // One layer per alpha, ascending.
  for (int level = 0; level < 255; ++level) {
    if (layerOf[level] < 0) continue;
    layerOf[level] = static_cast<int>(layers.size());
    Layer layer;
    layer.alpha = static_cast<float>(level) / 255;
    layer.scene.hasCamera = scene.hasCamera;
    layer.scene.camera = scene.camera;
    layer.scene.lights = scene.lights;
    layers.push_back(std::move(layer));
  }
  opaque.clear();
  opaque.polylines = scene.polylines;
  opaque.lineVertices = scene.lineVertices;
  opaque.points = scene.points;
  opaque.hasCamera = scene.hasCamera;
  opaque.camera = scene.camera;
  opaque.lights = scene.lights;
  for (const VectorScene::Triangle& t : scene.triangles) {
    const int level = levelOf(t.alpha);
    if (level == 255)
      opaque.triangles.push_back(t);
    else
      layers[layerOf[level]].scene.triangles.push_back(t);
  }
  return true;
}

void VectorTransparentFaces::project(const VectorView& view, int rasterLongSide,
                                     const VectorRasterFrame& frame, int threads) {
  for (Layer& layer : layers) {
    layer.projection.frame = frame;
    layer.projection.build(layer.scene, view, rasterLongSide, false, threads);
  }
}

void VectorTransparentFaces::addVisible(VectorProjection& projection,
                                        const VectorDepthRaster& raster, int threads,
                                        VectorVisibleFaces& visible) {
  firstTriangle = static_cast<std::uint32_t>(projection.triangles.size());
  alphas.clear();
  for (const Layer& layer : layers) {
    projection.triangles.insert(projection.triangles.end(), layer.projection.triangles.begin(),
                                layer.projection.triangles.end());
    projection.colors.insert(projection.colors.end(), layer.projection.colors.begin(),
                             layer.projection.colors.end());
    alphas.insert(alphas.end(), layer.projection.triangles.size(), layer.alpha);
    projection.depthScale = std::max(projection.depthScale, layer.projection.depthScale);
  }
  const std::size_t n = projection.triangles.size();
  if (n == firstTriangle) return;

  // Covers are proved across the sides of the opaque faces that the raster
  // shows, as in the hidden-surface pass.
  std::vector<bool> seen(n, false);
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) {
      const std::uint32_t id = raster.face(x, y);
      if (id != VectorDepthRaster::none && id < firstTriangle) seen[id] = true;
    }
  VectorSideNeighbours neighbours;
  neighbours.build(projection, seen, threads);

  // The raster holds only opaque faces, so only they cut; each face is cut
  // as for a writer that cannot paint over, into the convex parts that show.
  const std::size_t clear = n - firstTriangle;
  std::vector<std::vector<VectorConvexPolygon>> parts(clear);
  std::vector<std::uint32_t> rank(n);
  std::iota(rank.begin(), rank.end(), 0u);
  VectorParallel::forChunks(threads, clear, VectorParallel::chunksFor(clear, 256),
                            [&](std::size_t, std::size_t begin, std::size_t end) {
    VectorFaceCut cutter(projection, raster, neighbours, rank, false);
    for (std::size_t i = begin; i < end; ++i) {
      const std::uint32_t id = firstTriangle + static_cast<std::uint32_t>(i);
      std::uint32_t covered = 0;
      raster.forEachCovered(projection.triangles[id], 0, 0, raster.width(), raster.height(),
                            [&](int, int) { ++covered; });
      cutter.cut(id, covered, 0, parts[i]);
    }
  });

  // Neighbours in one plane, of one colour and alpha, turned the same way
  // round, lie side by side without overlapping: their parts are joined into
  // one set of polygons, so that no side runs between them where a reader
  // that smooths edges would let both blend twice or neither at all.
  std::vector<bool> seeThrough(n, false);
  std::fill(seeThrough.begin() + firstTriangle, seeThrough.end(), true);
  VectorSideNeighbours sides;
  sides.build(projection, seeThrough, threads);
  std::vector<std::uint32_t> group(clear);
  std::iota(group.begin(), group.end(), 0u);
  auto root = [&](std::uint32_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  for (std::uint32_t i = 0; i < clear; ++i) {
    const std::uint32_t id = firstTriangle + i;
    for (int side = 0; side < 3; ++side) {
      const std::uint32_t other = sides.across(id, side);
      if (other == VectorSideNeighbours::none || other < id || !alike(projection, id, other))
        continue;
      const std::uint32_t a = root(i), b = root(other - firstTriangle);
      if (a != b) group[std::max(a, b)] = std::min(a, b);
    }
  }

  // Far to near by the mean of the members' mean depths; groups of one
  // depth in the scene's order of their first member.
  std::vector<double> depthSum(clear, 0);
  std::vector<std::uint32_t> members(clear, 0);
  for (std::uint32_t i = 0; i < clear; ++i) {
    const VectorProjection::Triangle& t = projection.triangles[firstTriangle + i];
    const std::uint32_t r = root(i);
    depthSum[r] += (static_cast<double>(t.depth[0]) + t.depth[1] + t.depth[2]) / 3;
    ++members[r];
  }
  std::vector<std::uint32_t> order;
  for (std::uint32_t i = 0; i < clear; ++i)
    if (root(i) == i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t p, std::uint32_t q) {
    return depthSum[p] / members[p] > depthSum[q] / members[q];
  });
  std::vector<std::vector<std::uint32_t>> byGroup(clear);
  for (std::uint32_t i = 0; i < clear; ++i) byGroup[root(i)].push_back(i);

  std::vector<VectorConvexPolygon> pieces;
  std::vector<VectorPieceUnion::Polygon> polygons;
  for (std::uint32_t g : order) {
    pieces.clear();
    for (std::uint32_t i : byGroup[g]) {
      if (parts[i].empty()) {
        ++visible.hiddenTriangles;
        continue;
      }
      ++visible.partialTriangles;
      pieces.insert(pieces.end(), parts[i].begin(), parts[i].end());
    }
    if (pieces.empty()) continue;
    polygons.clear();
    VectorPieceUnion::join(pieces, polygons);
    const std::uint32_t id = firstTriangle + g;  // the group's colour and alpha
    for (const VectorPieceUnion::Polygon& corners : polygons) {
      visible.pieces.push_back({id, static_cast<std::uint32_t>(visible.corners.size()),
                                static_cast<std::uint32_t>(corners.size())});
      visible.corners.insert(visible.corners.end(), corners.begin(), corners.end());
    }
  }
}

bool VectorTransparentFaces::alike(const VectorProjection& projection, std::uint32_t p,
                                   std::uint32_t q) const {
  if (!(projection.colors[p] == projection.colors[q]) ||
      alphas[p - firstTriangle] != alphas[q - firstTriangle])
    return false;
  const VectorProjection::Triangle& s = projection.triangles[p];
  const VectorProjection::Triangle& t = projection.triangles[q];
  auto turn = [](const VectorProjection::Triangle& u) {
    return (static_cast<double>(u.x[1]) - u.x[0]) * (static_cast<double>(u.y[2]) - u.y[0]) -
           (static_cast<double>(u.x[2]) - u.x[0]) * (static_cast<double>(u.y[1]) - u.y[0]);
  };
  if ((turn(s) > 0) != (turn(t) > 0)) return false;
  double a, b, c;
  if (!VectorHiddenSurface::depthPlane(s, a, b, c)) return false;
  const double tolerance = VectorHiddenSurface::depthTolerance(a, b, projection.depthScale);
  for (int k = 0; k < 3; ++k)
    if (std::fabs(a * t.x[k] + b * t.y[k] + c - t.depth[k]) > tolerance) return false;
  return true;
}

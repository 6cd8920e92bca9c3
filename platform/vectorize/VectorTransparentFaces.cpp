// VectorTransparentFaces: see-through faces split off by alpha, projected, and cut by the opaque faces in front of them.
#include "vectorize/VectorTransparentFaces.h"

#include "vectorize/VectorFaceCut.h"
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

void VectorTransparentFaces::project(const VectorView& view, int rasterLongSide, int threads) {
  for (Layer& layer : layers)
    layer.projection.build(layer.scene, view, rasterLongSide, false, threads);
}

std::vector<float> VectorTransparentFaces::levels() const {
  std::vector<float> out;
  for (const Layer& layer : layers)
    if (!layer.projection.triangles.empty()) out.push_back(layer.alpha);
  return out;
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

  // Far to near by mean depth; faces of one depth in the scene's order.
  std::vector<std::uint32_t> order(n - firstTriangle);
  std::iota(order.begin(), order.end(), firstTriangle);
  auto depth = [&](std::uint32_t id) {
    const VectorProjection::Triangle& t = projection.triangles[id];
    return (t.depth[0] + t.depth[1] + t.depth[2]) / 3;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t p, std::uint32_t q) { return depth(p) > depth(q); });

  // The raster holds only opaque faces, so only they cut; cut as for a
  // writer that cannot paint over, into the parts that show.
  std::vector<std::uint32_t> rank(n);
  std::iota(rank.begin(), rank.end(), 0u);
  VectorFaceCut cutter(projection, raster, neighbours, rank, false);
  std::vector<VectorConvexPolygon> facePieces;
  std::vector<VectorPieceUnion::Polygon> polygons;
  for (std::uint32_t id : order) {
    std::uint32_t covered = 0;
    raster.forEachCovered(projection.triangles[id], 0, 0, raster.width(), raster.height(),
                          [&](int, int) { ++covered; });
    const VectorFaceCut::Outcome outcome = cutter.cut(id, covered, 0, facePieces);
    if (outcome == VectorFaceCut::HIDDEN) {
      ++visible.hiddenTriangles;
      continue;
    }
    if (outcome == VectorFaceCut::WHOLE) {
      ++visible.wholeTriangles;
      visible.pieces.push_back({id, 0, 0});
      continue;
    }
    polygons.clear();
    VectorPieceUnion::join(facePieces, polygons);
    ++visible.partialTriangles;
    for (const VectorPieceUnion::Polygon& corners : polygons) {
      visible.pieces.push_back({id, static_cast<std::uint32_t>(visible.corners.size()),
                                static_cast<std::uint32_t>(corners.size())});
      visible.corners.insert(visible.corners.end(), corners.begin(), corners.end());
    }
  }
}

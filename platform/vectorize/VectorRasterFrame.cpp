// VectorRasterFrame: the part of the view that the hidden-surface raster covers, fitted around the scene.
#include "vectorize/VectorRasterFrame.h"

#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <vector>

namespace {

// The box of points on the screen, as fractions of the view.
struct ScreenBox {
  double low[2] = {1, 1}, high[2] = {0, 0};
  bool behind = false;  // a point at or behind the eye's plane

  void add(const VectorView& view, const SbVec3f& point) {
    double clip[4];
    view.toClip(point, clip);
    if (!(clip[3] > 0)) {
      behind = true;
      return;
    }
    for (int k = 0; k < 2; ++k) {
      const double at = (clip[k] / clip[3] + 1) * 0.5;
      low[k] = std::min(low[k], at);
      high[k] = std::max(high[k], at);
    }
  }
  void add(const ScreenBox& o) {
    behind = behind || o.behind;
    for (int k = 0; k < 2; ++k) {
      low[k] = std::min(low[k], o.low[k]);
      high[k] = std::max(high[k], o.high[k]);
    }
  }
};

}  // namespace

VectorRasterFrame VectorRasterFrame::around(const VectorScene& scene, const VectorView& view,
                                            int longSide, int threads) {
  const std::size_t n = scene.triangles.size();
  std::vector<ScreenBox> boxes(VectorParallel::chunksFor(n, 16384));
  VectorParallel::forChunks(threads, n, boxes.size(), [&](std::size_t chunk, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e && !boxes[chunk].behind; ++i)
      for (const SbVec3f& p : scene.triangles[i].points) boxes[chunk].add(view, p);
  });
  ScreenBox box;
  for (const ScreenBox& b : boxes) box.add(b);
  for (const VectorScene::LineVertex& v : scene.lineVertices) box.add(view, v.point);
  for (const VectorScene::Point& p : scene.points) box.add(view, p.position);
  const VectorRasterFrame whole;
  if (box.behind) return whole;
  // The margin keeps what rounding moves off the raster's edge.
  const double margin = 2.0 / std::max(1, longSide);
  VectorRasterFrame frame;
  frame.x0 = std::max(0.0, box.low[0] - margin);
  frame.y0 = std::max(0.0, box.low[1] - margin);
  frame.x1 = std::min(1.0, box.high[0] + margin);
  frame.y1 = std::min(1.0, box.high[1] + margin);
  return frame.x0 < frame.x1 && frame.y0 < frame.y1 ? frame : whole;
}

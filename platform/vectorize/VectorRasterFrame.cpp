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

  void add(const ScreenBox& o) {
    behind = behind || o.behind;
    for (int k = 0; k < 2; ++k) {
      low[k] = std::min(low[k], o.low[k]);
      high[k] = std::max(high[k], o.high[k]);
    }
  }
};

// Adds points to box: only x, y and w of their clip coordinates, without a
// branch, so that a million faces' corners take some ten milliseconds (most
// of it reading the faces).
template <typename PointOf>
void addPoints(const VectorView& view, std::size_t begin, std::size_t end, PointOf&& pointOf,
               ScreenBox& box) {
  const double* rx = view.clipRow(0);
  const double* ry = view.clipRow(1);
  const double* rw = view.clipRow(3);
  double lowX = box.low[0], lowY = box.low[1], highX = box.high[0], highY = box.high[1];
  bool behind = false;
  for (std::size_t i = begin; i < end; ++i) {
    const SbVec3f& p = pointOf(i);
    const double x = rx[0] * p[0] + rx[1] * p[1] + rx[2] * p[2] + rx[3];
    const double y = ry[0] * p[0] + ry[1] * p[1] + ry[2] * p[2] + ry[3];
    const double w = rw[0] * p[0] + rw[1] * p[1] + rw[2] * p[2] + rw[3];
    behind |= !(w > 0);
    const double half = 0.5 / w;
    const double sx = x * half + 0.5, sy = y * half + 0.5;
    lowX = std::min(lowX, sx);
    highX = std::max(highX, sx);
    lowY = std::min(lowY, sy);
    highY = std::max(highY, sy);
  }
  box.low[0] = lowX;
  box.low[1] = lowY;
  box.high[0] = highX;
  box.high[1] = highY;
  box.behind = box.behind || behind;
}

}  // namespace

VectorRasterFrame VectorRasterFrame::around(const VectorScene& scene, const VectorView& view,
                                            int longSide, int threads) {
  const std::size_t n = 3 * scene.triangles.size();
  auto corner = [&](std::size_t i) -> const SbVec3f& { return scene.triangles[i / 3].points[i % 3]; };
  // The raster keeps its long side, so a frame gives the faces more pixels
  // only where the scene leaves part of the view's long side: where it spans
  // four fifths of it or more, the faces' fewer exact cuts do not pay for
  // the frame's pass. Some four thousand corners spread over the scene tell
  // that at almost no cost.
  const std::size_t step = std::max<std::size_t>(1, n / 4096);
  ScreenBox sample;
  addPoints(view, 0, n / step, [&](std::size_t i) -> const SbVec3f& { return corner(i * step); }, sample);
  const double width = view.viewportWidth, height = view.viewportHeight;
  const double spanned = std::max(std::max(0.0, std::min(1.0, sample.high[0]) - std::max(0.0, sample.low[0])) * width,
                                  std::max(0.0, std::min(1.0, sample.high[1]) - std::max(0.0, sample.low[1])) * height);
  if (!sample.behind && spanned >= 0.8 * std::max(width, height)) return VectorRasterFrame();
  std::vector<ScreenBox> boxes(VectorParallel::chunksFor(n, 65536));
  VectorParallel::forChunks(threads, n, boxes.size(), [&](std::size_t chunk, std::size_t b, std::size_t e) {
    addPoints(view, b, e, corner, boxes[chunk]);
  });
  ScreenBox box;
  for (const ScreenBox& b : boxes) box.add(b);
  addPoints(view, 0, scene.lineVertices.size(),
            [&](std::size_t i) -> const SbVec3f& { return scene.lineVertices[i].point; }, box);
  addPoints(view, 0, scene.points.size(),
            [&](std::size_t i) -> const SbVec3f& { return scene.points[i].position; }, box);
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

// VectorDepthRaster: triangle set-up in fixed point and the depth-tested fill.
#include "vectorize/VectorDepthRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// To the nearest 1/256, halves away from zero (as llround, without its
// cost): a float times 256 plus a half is exact in double precision.
long long snap(double v) { return static_cast<long long>(v >= 0 ? v + 0.5 : v - 0.5); }

// Pixel x has its centre at 256 x + 128: the first centre at or above a
// snapped coordinate, and the last at or below it.
long long firstAtOrAbove(long long v) {
  long long q = v - 128;
  return q >= 0 ? (q + 255) / 256 : -((-q) / 256);
}
long long lastAtOrBelow(long long v) {
  long long q = v - 128;
  return q >= 0 ? q / 256 : -((-q + 255) / 256);
}

// A triangle's corners snapped, in 1/256 pixel; corners far outside the
// raster only come from faces cut at the view volume's edge, which lie within
// it up to rounding. Returns twice the snapped area, signed.
long long snapCorners(const VectorProjection::Triangle& t, int w, int h, long long (&X)[3], long long (&Y)[3]) {
  for (int i = 0; i < 3; ++i) {
    X[i] = snap(std::clamp(static_cast<double>(t.x[i]), -4.0 * w, 5.0 * w) * 256);
    Y[i] = snap(std::clamp(static_cast<double>(t.y[i]), -4.0 * h, 5.0 * h) * 256);
  }
  return (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
}

// The pixels whose centres snapped corners may cover: [x0, x1) x [y0, y1),
// within the raster; false when that is empty.
bool coveredRange(const long long (&X)[3], const long long (&Y)[3], int w, int h, int& x0, int& y0, int& x1, int& y1) {
  x0 = static_cast<int>(std::max(0LL, firstAtOrAbove(std::min({X[0], X[1], X[2]}))));
  y0 = static_cast<int>(std::max(0LL, firstAtOrAbove(std::min({Y[0], Y[1], Y[2]}))));
  x1 = static_cast<int>(std::min(static_cast<long long>(w), lastAtOrBelow(std::max({X[0], X[1], X[2]})) + 1));
  y1 = static_cast<int>(std::min(static_cast<long long>(h), lastAtOrBelow(std::max({Y[0], Y[1], Y[2]})) + 1));
  return x0 < x1 && y0 < y1;
}

}  // namespace

VectorDepthRaster::VectorDepthRaster(int width, int height)
    : w(std::max(1, width)),
      h(std::max(1, height)),
      depths(static_cast<std::size_t>(w) * h, std::numeric_limits<float>::infinity()),
      ids(static_cast<std::size_t>(w) * h, none) {}

VectorDepthRaster::Setup VectorDepthRaster::setUp(const VectorProjection::Triangle& t) const {
  Setup s{};
  s.empty = true;
  long long X[3], Y[3];
  long long area = snapCorners(t, w, h, X, Y);
  if (area == 0) return s;
  if (area < 0) {
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
  }
  for (int k = 0; k < 3; ++k) {
    int a = k, b = (k + 1) % 3;
    long long dx = X[b] - X[a], dy = Y[b] - Y[a];
    // e(P) = dx (Py - Ay) - dy (Px - Ax) >= 0 on the inner (left) side.
    s.ex[k] = -dy;
    s.ey[k] = dx;
    s.e0[k] = dy * X[a] - dx * Y[a];
    // A centre exactly on the edge belongs to one of the two triangles that
    // share it: the one for which the edge runs up, or left when level.
    bool owns = dy > 0 || (dy == 0 && dx < 0);
    s.bias[k] = owns ? 0 : -1;
  }
  s.empty = !coveredRange(X, Y, w, h, s.x0, s.y0, s.x1, s.y1);
  return s;
}

void VectorDepthRaster::rows(const VectorProjection::Triangle& t, int& first, int& last) const {
  // setUp's range without its edges.
  long long X[3], Y[3];
  int x0, x1;
  if (snapCorners(t, w, h, X, Y) == 0 || !coveredRange(X, Y, w, h, x0, first, x1, last)) first = last = 0;
}

void VectorDepthRaster::draw(const VectorProjection::Triangle& t, std::uint32_t id,
                             std::uint32_t& covered, int rowBegin, int rowEnd) {
  Setup s = setUp(t);
  s.y0 = std::max(s.y0, rowBegin);
  s.y1 = std::min(s.y1, rowEnd);
  if (s.empty || s.y0 >= s.y1) return;
  // The depth plane d = a x + b y + c through the corners, in pixel units.
  double x1 = t.x[1] - t.x[0], y1 = t.y[1] - t.y[0], d1 = t.depth[1] - t.depth[0];
  double x2 = t.x[2] - t.x[0], y2 = t.y[2] - t.y[0], d2 = t.depth[2] - t.depth[0];
  double det = x1 * y2 - x2 * y1;
  if (det == 0) return;
  double a = (d1 * y2 - d2 * y1) / det;
  double b = (x1 * d2 - x2 * d1) / det;
  double c = t.depth[0] - a * t.x[0] - b * t.y[0];
  std::uint32_t count = 0;
  for (int y = s.y0; y < s.y1; ++y) {
    long long cy = static_cast<long long>(y) * 256 + 128;
    long long cx0 = static_cast<long long>(s.x0) * 256 + 128;
    long long e0 = s.e0[0] + s.ex[0] * cx0 + s.ey[0] * cy + s.bias[0];
    long long e1 = s.e0[1] + s.ex[1] * cx0 + s.ey[1] * cy + s.bias[1];
    long long e2 = s.e0[2] + s.ex[2] * cx0 + s.ey[2] * cy + s.bias[2];
    long long sx0 = s.ex[0] * 256, sx1 = s.ex[1] * 256, sx2 = s.ex[2] * 256;
    std::size_t row = static_cast<std::size_t>(y) * w;
    double rowDepth = b * (y + 0.5) + c;
    for (int x = s.x0; x < s.x1; ++x, e0 += sx0, e1 += sx1, e2 += sx2) {
      if ((e0 | e1 | e2) < 0) continue;
      ++count;
      float d = static_cast<float>(a * (x + 0.5) + rowDepth);
      std::size_t p = row + x;
      if (d < depths[p]) {
        depths[p] = d;
        ids[p] = id;
      }
    }
  }
  covered += count;
}

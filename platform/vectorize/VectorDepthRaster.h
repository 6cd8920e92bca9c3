// VectorDepthRaster: a depth and face-number buffer over the view, filled the way a z-buffer renders.
#pragma once

#include "vectorize/VectorProjection.h"

#include <cstdint>
#include <vector>

// Each pixel holds the nearest face whose triangle covers the pixel's centre,
// and that face's depth there. Coverage follows a top-left rule on corners
// snapped to 1/256 pixel, with exact integer edge tests, so two triangles
// that share a side never both cover a pixel centre on it, and a mesh leaves
// no pixel uncovered between its triangles. Of faces at the same depth the
// first drawn keeps the pixel.
class VectorDepthRaster {
public:
  static constexpr std::uint32_t none = 0xffffffffu;

  VectorDepthRaster(int width, int height);

  int width() const { return w; }
  int height() const { return h; }
  std::uint32_t face(int x, int y) const { return ids[static_cast<std::size_t>(y) * w + x]; }
  float depthAt(int x, int y) const { return depths[static_cast<std::size_t>(y) * w + x]; }

  // Draws triangle number id into the rows [rowBegin, rowEnd); adds the
  // number of pixel centres it covers there (whether it is nearest there or
  // not) to covered. Rows drawn apart are independent: each may be drawn on
  // a thread of its own.
  void draw(const VectorProjection::Triangle& triangle, std::uint32_t id, std::uint32_t& covered,
            int rowBegin = 0, int rowEnd = 1 << 30);
  // The rows a triangle covers centres in, [first, last), clipped to the raster.
  void rows(const VectorProjection::Triangle& triangle, int& first, int& last) const;

  // Calls visit(x, y) for every pixel centre the triangle covers inside the
  // pixel rectangle [x0, x1) x [y0, y1), clipped to the raster.
  template <class Visit>
  void forEachCovered(const VectorProjection::Triangle& triangle, int x0, int y0, int x1, int y1,
                      Visit&& visit) const;

private:
  struct Setup {
    long long ex[3], ey[3], e0[3];  // edge function e(x, y) = e0 + ex * X + ey * Y
    long long bias[3];              // 0 where the edge owns its centres, -1 elsewhere
    int x0, y0, x1, y1;             // covered pixel range, inclusive-exclusive
    bool empty;
  };
  Setup setUp(const VectorProjection::Triangle& triangle) const;

  int w, h;
  std::vector<float> depths;
  std::vector<std::uint32_t> ids;
};

template <class Visit>
void VectorDepthRaster::forEachCovered(const VectorProjection::Triangle& triangle, int x0, int y0,
                                       int x1, int y1, Visit&& visit) const {
  Setup s = setUp(triangle);
  if (s.empty) return;
  x0 = x0 > s.x0 ? x0 : s.x0;
  y0 = y0 > s.y0 ? y0 : s.y0;
  x1 = x1 < s.x1 ? x1 : s.x1;
  y1 = y1 < s.y1 ? y1 : s.y1;
  for (int y = y0; y < y1; ++y) {
    long long cy = static_cast<long long>(y) * 256 + 128;
    long long cx0 = static_cast<long long>(x0) * 256 + 128;
    long long e[3];
    for (int k = 0; k < 3; ++k) e[k] = s.e0[k] + s.ex[k] * cx0 + s.ey[k] * cy + s.bias[k];
    for (int x = x0; x < x1; ++x) {
      if ((e[0] | e[1] | e[2]) >= 0) visit(x, y);
      for (int k = 0; k < 3; ++k) e[k] += s.ex[k] * 256;
    }
  }
}

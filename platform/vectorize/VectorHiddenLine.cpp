// VectorHiddenLine: candidate faces from the raster, hidden intervals per face and their complement.
#include "vectorize/VectorHiddenLine.h"

#include "vectorize/VectorFaceSet.h"
#include "vectorize/VectorHiddenSurface.h"
#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <cmath>

namespace {

// Visible parts shorter than this many pixels are rounding.
constexpr double minLength = 1e-3;

// One face as three linear side functions and a depth plane, which makes each test along a segment
// linear in its parameter. Where valid is false the side functions stay zero and mean nothing, so
// callers check it first.
struct FaceTest {
  double ex[3], ey[3], e0[3];  // inside: e0 + ex x + ey y >= 0 for each side
  double a, b, c, tolerance;   // depth plane and tolerance
  bool valid;
};

FaceTest setUpFace(const VectorProjection& projection, std::uint32_t id) {
  const VectorProjection::Triangle& t = projection.triangles[id];
  FaceTest f{};
  f.valid = VectorHiddenSurface::depthPlane(t, f.a, f.b, f.c);
  if (!f.valid) return f;
  f.tolerance = VectorHiddenSurface::depthTolerance(f.a, f.b, projection.depthScale);
  double x[3] = {t.x[0], t.x[1], t.x[2]}, y[3] = {t.y[0], t.y[1], t.y[2]};
  double area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
  // Swapping two corners makes the signed area positive, which puts the inside on the non-negative
  // side of each side function. Corners (0,0), (0,4), (4,0) give -16 and become (0,0), (4,0),
  // (0,4); side 0 is then 4y, which is 4 at the inner point (1,1). The depth plane doesn't depend
  // on the corners' order.
  if (area < 0) {
    std::swap(x[1], x[2]);
    std::swap(y[1], y[2]);
  }
  for (int k = 0; k < 3; ++k) {
    int j = (k + 1) % 3;
    double dx = x[j] - x[k], dy = y[j] - y[k];
    f.ex[k] = -dy;
    f.ey[k] = dx;
    f.e0[k] = dy * x[k] - dx * y[k];
  }
  return f;
}

// Narrows [lo, hi] to where p + q t >= 0.
void keep(double p, double q, double& lo, double& hi) {
  // The value is the same all along the segment, so it either leaves the interval alone or empties
  // it; lo > hi is how callers see that nothing is left.
  if (q == 0) {
    if (p < 0) hi = lo - 1;
    return;
  }
  // Where the expression crosses 0: p = -2, q = 8 gives t = 0.25 and raises lo to it, while p = 2,
  // q = -8 lowers hi to it.
  double t = -p / q;
  if (q > 0)
    lo = std::max(lo, t);
  else
    hi = std::min(hi, t);
}

// Collects the faces nearest at the pixels around (x, y).
template <class Add>
void neighbours(const VectorDepthRaster& raster, double x, double y, Add&& add) {
  // A block of three by three pixels, cut off at the raster's edges. The same face may be passed
  // to add several times, so add must cope with repeats.
  int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  for (int py = cy - 1; py <= cy + 1; ++py) {
    if (py < 0 || py >= raster.height()) continue;
    for (int px = cx - 1; px <= cx + 1; ++px) {
      if (px < 0 || px >= raster.width()) continue;
      std::uint32_t id = raster.face(px, py);
      if (id != VectorDepthRaster::none) add(id);
    }
  }
}

}  // namespace

// Each segment is worked out alone: candidates from the raster, the interval of [0, 1] that each
// one hides, then the gaps between the sorted intervals.
void VectorHiddenLine::run(const VectorProjection& projection, const VectorDepthRaster& raster,
                           int threads, std::vector<Part>& visible) {
  visible.clear();
  // Segments by chunks, each chunk's parts in its own list, joined in order.
  const std::size_t count = projection.segments.size();
  std::vector<std::vector<Part>> chunks(VectorParallel::chunksFor(count, 512));
  VectorParallel::forChunks(threads, count, chunks.size(), [&](std::size_t chunk, std::size_t begin, std::size_t end) {
    VectorFaceSet taken;
    std::vector<std::uint32_t> candidates;
    std::vector<std::pair<double, double>> hidden;
    std::vector<Part>& parts = chunks[chunk];
    for (std::size_t index = begin; index < end; ++index) {
      std::uint32_t s = static_cast<std::uint32_t>(index);
      const VectorProjection::Segment& seg = projection.segments[s];
      double x0 = seg.x[0], y0 = seg.y[0], d0 = seg.depth[0];
      double dx = seg.x[1] - x0, dy = seg.y[1] - y0, dd = seg.depth[1] - d0;
      double length = std::hypot(dx, dy);
      taken.clear();
      candidates.clear();
      auto add = [&](std::uint32_t id) {
        if (taken.insert(id)) candidates.push_back(id);
      };
      // Samples lie at most half a pixel apart, so that their blocks overlap along the whole
      // segment: a length of 3.2 gives 8 steps of 0.4 pixels. The added 1 keeps steps above 0 for
      // a segment of no length, which i / steps needs.
      int steps = static_cast<int>(std::ceil(length * 2)) + 1;
      for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        neighbours(raster, x0 + t * dx, y0 + t * dy, add);
      }
      hidden.clear();
      for (std::uint32_t id : candidates) {
        FaceTest f = setUpFace(projection, id);
        if (!f.valid) continue;
        double lo = 0, hi = 1;
        // Each side function along the segment is its value at the start plus t times its change
        // over the whole segment; what survives all three sides lies inside the triangle.
        for (int k = 0; k < 3 && lo < hi; ++k)
          keep(f.e0[k] + f.ex[k] * x0 + f.ey[k] * y0, f.ex[k] * dx + f.ey[k] * dy, lo, hi);
        // Behind the face: depth - plane - tolerance > 0.
        double g0 = d0 - (f.a * x0 + f.b * y0 + f.c) - f.tolerance;
        // The tolerance is constant along the segment, so g0 alone carries it.
        double g1 = dd - (f.a * dx + f.b * dy);
        if (lo < hi) keep(g0, g1, lo, hi);
        // A segment of no length (a line's repeated point) is a point: hidden
        // where the face covers it, whatever the interval's length.
        if (hi - lo > 0 && (length == 0 || (hi - lo) * length > minLength * 1e-3))
          hidden.emplace_back(lo, hi);
      }
      std::sort(hidden.begin(), hidden.end());
      // at is the farthest end of the hidden intervals so far, which works because they are sorted
      // by their start. Hidden [0.2, 0.5] and [0.4, 0.6] leave [0, 0.2] and [0.6, 1].
      double at = 0;
      auto emit = [&](double from, double to) {
        // The length is in pixels: 0.00005 of a 10 pixel segment is 0.0005 and is dropped. A
        // segment of no length would fail this too, so its part from 0 is let through.
        if ((to - from) * std::max(length, 1e-9) < minLength && !(length == 0 && from == 0))
          return;
        parts.push_back(Part{s, static_cast<float>(from), static_cast<float>(to)});
      };
      for (const auto& [lo, hi] : hidden) {
        if (lo > at) emit(at, lo);
        at = std::max(at, hi);
        if (at >= 1) break;
      }
      if (at < 1) emit(at, 1);
    }
  });
  // Joining in chunk order keeps the parts sorted by segment, which hiddenParts relies on.
  for (const std::vector<Part>& parts : chunks) visible.insert(visible.end(), parts.begin(), parts.end());
}

void VectorHiddenLine::hiddenParts(const std::vector<Part>& visible, std::size_t segmentCount,
                                   std::vector<Part>& hidden) {
  hidden.clear();
  // next moves through visible once for all segments, so visible must be sorted by segment and
  // then by t. A segment without visible parts comes out as one part from 0 to 1.
  std::size_t next = 0;
  for (std::uint32_t s = 0; s < segmentCount; ++s) {
    float at = 0;
    for (; next < visible.size() && visible[next].segment == s; ++next) {
      if (visible[next].t0 > at) hidden.push_back(Part{s, at, visible[next].t0});
      at = std::max(at, visible[next].t1);
    }
    if (at < 1) hidden.push_back(Part{s, at, 1});
  }
}

bool VectorHiddenLine::pointVisible(const VectorProjection& projection,
                                    const VectorDepthRaster& raster,
                                    const VectorProjection::Point& point) {
  bool hidden = false;
  neighbours(raster, point.x, point.y, [&](std::uint32_t id) {
    // neighbours can't be stopped early, so the remaining calls return at once when a face has
    // been found to hide the point.
    if (hidden) return;
    FaceTest f = setUpFace(projection, id);
    if (!f.valid) return;
    for (int k = 0; k < 3; ++k)
      if (f.e0[k] + f.ex[k] * point.x + f.ey[k] * point.y < 0) return;
    // The same test as for segments: a point on a side counts as inside, and one within the
    // tolerance of the plane stays visible.
    if (point.depth - (f.a * point.x + f.b * point.y + f.c) > f.tolerance) hidden = true;
  });
  return !hidden;
}

// VectorHiddenSurface: the depth raster pass, the whole/hidden/partial split and the exact pieces of partly hidden faces.
#include "vectorize/VectorHiddenSurface.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = VectorConvexPolygon::Point;

// Pieces smaller than this (square pixels) are slivers of rounding.
constexpr double minArea = 1e-4;
// Occluders a triangle is cut by in one go before it is split into regions.
constexpr std::size_t maxOccluders = 24;
// Regions are not split below this many pixels on a side.
constexpr int minRegion = 4;

struct Box {
  double x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box boxOf(const std::vector<Point>& corners) {
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Point& p : corners) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

class PartialFace {
public:
  PartialFace(const VectorProjection& projection, const VectorDepthRaster& raster,
              std::vector<std::uint32_t>& stamps, std::uint32_t& stamp, std::uint32_t id)
      : projection(projection), raster(raster), stamps(stamps), stamp(stamp), id(id),
        triangle(projection.triangles[id]) {
    planar = VectorHiddenSurface::depthPlane(triangle, a, b, c);
    tolerance = VectorHiddenSurface::depthTolerance(a, b, projection.depthScale);
    std::vector<Point> corners;
    for (int i = 0; i < 3; ++i) corners.push_back(Point{triangle.x[i], triangle.y[i]});
    shape = VectorConvexPolygon(corners);
    shape.makeCounterClockwise();
  }

  // Appends the visible pieces of the triangle in the pixel rectangle.
  void region(int x0, int y0, int x1, int y1, bool whole, std::vector<VectorConvexPolygon>& out) {
    std::vector<std::uint32_t> occluders;
    bool own = false;
    bool tooMany = false;
    bool splittable = x1 - x0 > minRegion || y1 - y0 > minRegion;
    ++stamp;
    raster.forEachCovered(triangle, x0, y0, x1, y1, [&](int x, int y) {
      std::uint32_t other = raster.face(x, y);
      if (other == id) {
        own = true;
        return;
      }
      if (other == VectorDepthRaster::none || stamps[other] == stamp) return;
      stamps[other] = stamp;
      occluders.push_back(other);
      if (occluders.size() > maxOccluders && splittable) tooMany = true;
    });
    if (tooMany) {
      if (x1 - x0 >= y1 - y0) {
        int middle = (x0 + x1) / 2;
        region(x0, y0, middle, y1, false, out);
        region(middle, y0, x1, y1, false, out);
      } else {
        int middle = (y0 + y1) / 2;
        region(x0, y0, x1, middle, false, out);
        region(x0, middle, x1, y1, false, out);
      }
      return;
    }
    if (!own) return;  // hidden at every pixel centre here
    std::vector<VectorConvexPolygon> pieces;
    pieces.push_back(whole ? shape : shape.clipToBox(x0, y0, x1, y1));
    if (pieces[0].empty()) return;
    subtractOccluders(pieces, occluders, minArea);
    for (VectorConvexPolygon& piece : pieces) out.push_back(std::move(piece));
  }

  // A triangle so thin that it covers no pixel centre: the faces near it
  // are its occluders. One that hides its centroid hides it all (it is
  // smaller than a pixel); otherwise what none of them hides is drawn.
  void sliver(std::vector<VectorConvexPolygon>& out) {
    if (!planar) return;
    int bx0 = std::max(0, x0() - 1), by0 = std::max(0, y0() - 1);
    int bx1 = std::min(raster.width(), x1() + 1), by1 = std::min(raster.height(), y1() + 1);
    std::vector<std::uint32_t> occluders;
    ++stamp;
    for (int y = by0; y < by1; ++y)
      for (int x = bx0; x < bx1; ++x) {
        std::uint32_t other = raster.face(x, y);
        if (other == VectorDepthRaster::none || other == id || stamps[other] == stamp) continue;
        stamps[other] = stamp;
        occluders.push_back(other);
      }
    double cx = (static_cast<double>(triangle.x[0]) + triangle.x[1] + triangle.x[2]) / 3;
    double cy = (static_cast<double>(triangle.y[0]) + triangle.y[1] + triangle.y[2]) / 3;
    double cd = a * cx + b * cy + c;
    for (std::uint32_t other : occluders)
      if (hides(projection.triangles[other], cx, cy, cd)) return;
    std::vector<VectorConvexPolygon> pieces{shape};
    subtractOccluders(pieces, occluders, minArea * 1e-4);
    for (VectorConvexPolygon& piece : pieces) out.push_back(std::move(piece));
  }

  int x0() const { return static_cast<int>(std::floor(std::min({triangle.x[0], triangle.x[1], triangle.x[2]}))); }
  int y0() const { return static_cast<int>(std::floor(std::min({triangle.y[0], triangle.y[1], triangle.y[2]}))); }
  int x1() const { return static_cast<int>(std::ceil(std::max({triangle.x[0], triangle.x[1], triangle.x[2]}))) + 1; }
  int y1() const { return static_cast<int>(std::ceil(std::max({triangle.y[0], triangle.y[1], triangle.y[2]}))) + 1; }

private:
  // Takes from the pieces what each occluder has in front of this face;
  // pieces smaller than smallest are let go.
  void subtractOccluders(std::vector<VectorConvexPolygon>& pieces,
                         const std::vector<std::uint32_t>& occluders, double smallest) const {
    std::vector<VectorConvexPolygon> next;
    for (std::uint32_t other : occluders) {
      VectorConvexPolygon front = inFront(projection.triangles[other]);
      if (front.empty()) continue;
      Box cut = boxOf(front.corners);
      next.clear();
      for (VectorConvexPolygon& piece : pieces) {
        if (!boxOf(piece.corners).overlaps(cut))
          next.push_back(std::move(piece));
        else
          piece.subtract(front, smallest, next);
      }
      std::swap(pieces, next);
      if (pieces.empty()) return;
    }
  }

  // Whether a face covers the point and lies in front of it there.
  bool hides(const VectorProjection::Triangle& o, double x, double y, double depth) const {
    double oa, ob, oc;
    if (!VectorHiddenSurface::depthPlane(o, oa, ob, oc)) return false;
    double area = (static_cast<double>(o.x[1]) - o.x[0]) * (static_cast<double>(o.y[2]) - o.y[0]) -
                  (static_cast<double>(o.y[1]) - o.y[0]) * (static_cast<double>(o.x[2]) - o.x[0]);
    for (int k = 0; k < 3; ++k) {
      int j = (k + 1) % 3;
      double e = (static_cast<double>(o.x[j]) - o.x[k]) * (y - o.y[k]) -
                 (static_cast<double>(o.y[j]) - o.y[k]) * (x - o.x[k]);
      if (area > 0 ? e < 0 : e > 0) return false;
    }
    double tolerance = VectorHiddenSurface::depthTolerance(oa, ob, projection.depthScale);
    return oa * x + ob * y + oc < depth - tolerance;
  }

  // The part of an occluder in front of this triangle's plane, counter-clockwise.
  VectorConvexPolygon inFront(const VectorProjection::Triangle& o) const {
    double f[3];
    bool anyFront = false;
    for (int i = 0; i < 3; ++i) {
      bool shared = false;
      for (int k = 0; k < 3; ++k)
        if (o.x[i] == triangle.x[k] && o.y[i] == triangle.y[k] && o.depth[i] == triangle.depth[k])
          shared = true;
      double s = shared ? 0.0 : o.depth[i] - (a * o.x[i] + b * o.y[i] + c);
      // f >= 0: nearer than the plane by more than the tolerance.
      f[i] = -s - tolerance;
      if (f[i] > 0) anyFront = true;
    }
    VectorConvexPolygon result;
    if (!anyFront) return result;
    for (int i = 0; i < 3; ++i) {
      int j = (i + 1) % 3;
      if (f[i] >= 0) result.corners.push_back(Point{o.x[i], o.y[i]});
      if ((f[i] >= 0) != (f[j] >= 0)) {
        double t = f[i] / (f[i] - f[j]);
        result.corners.push_back(
            Point{o.x[i] + t * (static_cast<double>(o.x[j]) - o.x[i]),
                  o.y[i] + t * (static_cast<double>(o.y[j]) - o.y[i])});
      }
    }
    if (result.corners.size() < 3) {
      result.corners.clear();
      return result;
    }
    result.makeCounterClockwise();
    return result;
  }

  const VectorProjection& projection;
  const VectorDepthRaster& raster;
  std::vector<std::uint32_t>& stamps;
  std::uint32_t& stamp;
  std::uint32_t id;
  const VectorProjection::Triangle& triangle;
  double a = 0, b = 0, c = 0, tolerance = 0;
  bool planar = false;  // false for a triangle seen edge-on, which shows nothing
  VectorConvexPolygon shape;
};

}  // namespace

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
                              VectorVisibleFaces& visible) {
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

  std::vector<std::uint32_t> stamps(n, 0);
  std::uint32_t stamp = 0;
  std::vector<VectorConvexPolygon> pieces;
  for (std::size_t i = 0; i < n; ++i) {
    const VectorProjection::Triangle& t = projection.triangles[i];
    float depth = (t.depth[0] + t.depth[1] + t.depth[2]) / 3;
    if (covered[i] == 0 || owned[i] == 0) {
      // Between the pixel centres: looked at against its neighbours. Nearest
      // at none of its centres: hidden.
      PartialFace face(projection, raster, stamps, stamp, static_cast<std::uint32_t>(i));
      pieces.clear();
      if (covered[i] == 0) face.sliver(pieces);
      if (pieces.empty()) {
        ++visible.hiddenTriangles;
        continue;
      }
      ++visible.partialTriangles;
      for (const VectorConvexPolygon& piece : pieces) {
        VectorVisibleFaces::Piece p{static_cast<std::uint32_t>(i),
                                    static_cast<std::uint32_t>(visible.corners.size()),
                                    static_cast<std::uint32_t>(piece.corners.size()), depth};
        visible.corners.insert(visible.corners.end(), piece.corners.begin(), piece.corners.end());
        visible.pieces.push_back(p);
      }
      continue;
    }
    if (owned[i] == covered[i]) {
      ++visible.wholeTriangles;
      visible.pieces.push_back({static_cast<std::uint32_t>(i), 0, 0, depth});
      continue;
    }
    ++visible.partialTriangles;
    PartialFace face(projection, raster, stamps, stamp, static_cast<std::uint32_t>(i));
    pieces.clear();
    face.region(face.x0(), face.y0(), face.x1(), face.y1(), true, pieces);
    for (const VectorConvexPolygon& piece : pieces) {
      VectorVisibleFaces::Piece p{static_cast<std::uint32_t>(i),
                                  static_cast<std::uint32_t>(visible.corners.size()),
                                  static_cast<std::uint32_t>(piece.corners.size()), depth};
      visible.corners.insert(visible.corners.end(), piece.corners.begin(), piece.corners.end());
      visible.pieces.push_back(p);
    }
  }
  // Back to front; stable, so pieces of one face stay together.
  std::stable_sort(visible.pieces.begin(), visible.pieces.end(),
                   [](const VectorVisibleFaces::Piece& p, const VectorVisibleFaces::Piece& q) {
                     return p.depth > q.depth;
                   });
}

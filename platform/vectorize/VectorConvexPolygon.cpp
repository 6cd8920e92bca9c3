// VectorConvexPolygon: Sutherland-Hodgman cuts and the difference of two convex polygons edge by edge.
#include "vectorize/VectorConvexPolygon.h"

#include <algorithm>

double VectorConvexPolygon::doubleArea() const {
  double sum = 0;
  std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& p = corners[i];
    const Point& q = corners[(i + 1) % n];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

void VectorConvexPolygon::makeCounterClockwise() {
  if (doubleArea() < 0) std::reverse(corners.begin(), corners.end());
}

VectorConvexPolygon VectorConvexPolygon::clip(double a, double b, double c) const {
  VectorConvexPolygon out;
  std::size_t n = corners.size();
  if (n < 3) return out;
  out.corners.reserve(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const Point& p = corners[i];
    const Point& q = corners[(i + 1) % n];
    double dp = a * p.x + b * p.y + c, dq = a * q.x + b * q.y + c;
    if (dp >= 0) out.corners.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      double t = dp / (dp - dq);
      out.corners.push_back(Point{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  if (out.corners.size() < 3) out.corners.clear();
  return out;
}

VectorConvexPolygon VectorConvexPolygon::clipToBox(double x0, double y0, double x1,
                                                   double y1) const {
  return clip(1, 0, -x0).clip(-1, 0, x1).clip(0, 1, -y0).clip(0, -1, y1);
}

void VectorConvexPolygon::subtract(const VectorConvexPolygon& cutter, double minArea,
                                   std::vector<VectorConvexPolygon>& pieces) const {
  if (empty()) return;
  std::size_t n = cutter.corners.size();
  if (n < 3 || cutter.doubleArea() < 2 * minArea) {
    if (doubleArea() >= 2 * minArea) pieces.push_back(*this);
    return;
  }
  // A polygon wholly outside one side of the cutter does not meet it: it
  // stays one piece, however the other sides cross it.
  for (std::size_t i = 0; i < n; ++i) {
    const Point& p = cutter.corners[i];
    const Point& q = cutter.corners[(i + 1) % n];
    double a = -(q.y - p.y), b = q.x - p.x;
    if (a == 0 && b == 0) continue;
    double c = -(a * p.x + b * p.y);
    bool anyInside = false;
    for (const Point& r : corners) anyInside = anyInside || a * r.x + b * r.y + c > 0;
    if (!anyInside) {
      if (doubleArea() >= 2 * minArea) pieces.push_back(*this);
      return;
    }
  }
  // What lies outside each side of the cutter, and inside the sides before
  // it, is one piece; what is inside every side is the overlap, dropped.
  // The sides' equations need no normalising: only signs and ratios count.
  VectorConvexPolygon rest = *this;
  for (std::size_t i = 0; i < n && !rest.empty(); ++i) {
    const Point& p = cutter.corners[i];
    const Point& q = cutter.corners[(i + 1) % n];
    // Inside (left of p -> q): a x + b y + c >= 0.
    double a = -(q.y - p.y), b = q.x - p.x;
    if (a == 0 && b == 0) continue;
    double c = -(a * p.x + b * p.y);
    bool anyOutside = false, anyInside = false;
    for (const Point& r : rest.corners) {
      double d = a * r.x + b * r.y + c;
      if (d < 0) anyOutside = true;
      if (d > 0) anyInside = true;
    }
    if (!anyOutside) continue;  // wholly inside this side
    if (!anyInside) {           // wholly outside: the rest is one piece
      if (rest.doubleArea() >= 2 * minArea) pieces.push_back(std::move(rest));
      return;
    }
    VectorConvexPolygon outside = rest.clip(-a, -b, -c);
    if (!outside.empty() && outside.doubleArea() >= 2 * minArea) pieces.push_back(outside);
    rest = rest.clip(a, b, c);
  }
}

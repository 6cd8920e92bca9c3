// VectorStrokeGeometry: end caps, corner joins and separate segments as polygons and simpler strokes.
#include "vectorize/VectorStrokeGeometry.h"

#include "vectorize/VectorCapabilities.h"

#include <cmath>

namespace {

using namespace VectorCapabilities;

constexpr unsigned allCaps = CAP_BUTT | CAP_SQUARE | CAP_TRIANGULAR | CAP_ROUND;
constexpr unsigned allJoins = JOIN_NONE | JOIN_MITER | JOIN_MITER_BEVEL | JOIN_TRIANGULAR | JOIN_ROUND;
constexpr double pi = 3.14159265358979323846;

struct Vec {
  double x, y;
  Vec operator+(const Vec& o) const { return {x + o.x, y + o.y}; }
  Vec operator-(const Vec& o) const { return {x - o.x, y - o.y}; }
  Vec operator*(double s) const { return {x * s, y * s}; }
  double cross(const Vec& o) const { return x * o.y - y * o.x; }
  double dot(const Vec& o) const { return x * o.x + y * o.y; }
  double length() const { return std::hypot(x, y); }
  Vec unit() const {
    double l = length();
    return l > 0 ? Vec{x / l, y / l} : Vec{0, 0};
  }
  Vec normal() const { return {-y, x}; }  // to the left
};

Vec vec(const SbVec2f& p) { return {p[0], p[1]}; }
SbVec2f point(const Vec& v) { return SbVec2f(static_cast<float>(v.x), static_cast<float>(v.y)); }

bool capNative(VectorLineCap cap, unsigned capabilities) {
  if (capabilities & capFlag(cap)) return true;
  return cap == VectorLineCap::Butt && !(capabilities & allCaps);
}

bool joinNative(VectorLineJoin join, unsigned capabilities) {
  return capabilities & joinFlag(join);
}

class Builder {
public:
  Builder(const VectorPrimitive& stroke, std::vector<VectorPrimitive>& out)
      : stroke(stroke), out(out), half(stroke.stroke.width / 2.0) {}

  void fill(const std::vector<Vec>& corners) {
    VectorPrimitive polygon;
    polygon.kind = VectorPrimitive::FILL;
    polygon.fillColor = stroke.stroke.color;
    polygon.fillPen = stroke.stroke.pen;
    for (const Vec& c : corners) polygon.points.push_back(point(c));
    out.push_back(std::move(polygon));
  }

  void line(const std::vector<Vec>& points, VectorLineCap cap, bool closed) {
    VectorPrimitive piece = stroke;
    piece.points.clear();
    for (const Vec& p : points) piece.points.push_back(point(p));
    piece.closed = closed;
    piece.stroke.cap = cap;
    out.push_back(std::move(piece));
  }

  // The shape of an end at e, the line leaving it in direction outward.
  void cap(const Vec& e, const Vec& outward, VectorLineCap style) {
    Vec n = outward.normal() * half, d = outward * half;
    switch (style) {
      case VectorLineCap::Butt: return;
      case VectorLineCap::Square: fill({e + n, e + n + d, e - n + d, e - n}); return;
      case VectorLineCap::Triangular: fill({e + n, e + d, e - n}); return;
      case VectorLineCap::Round: {
        std::vector<Vec> disc{e + n};
        double start = std::atan2(n.y, n.x);
        for (int i = 1; i < 16; ++i) {
          double a = start - pi * i / 16;
          disc.push_back(e + Vec{std::cos(a), std::sin(a)} * half);
        }
        disc.push_back(e - n);
        fill(disc);
        return;
      }
    }
  }

  // The shape of the corner at p between a segment in direction a and the
  // next in direction b.
  void join(const Vec& p, const Vec& a, const Vec& b, VectorLineJoin style, double limit) {
    double turn = a.cross(b);
    if (std::fabs(turn) < 1e-9 && a.dot(b) > 0) return;  // straight on
    double side = turn > 0 ? -1 : 1;                     // the outer side
    Vec o1 = p + a.normal() * (side * half), o2 = p + b.normal() * (side * half);
    Vec outward = (o1 + o2 - p * 2).unit();
    if (outward.length() == 0) outward = a;  // a full turn back
    // The miter's tip lies half / cos(theta) from p, theta half the angle
    // between the two outer edges' normals.
    double cosine = (o1 - p).unit().dot(outward);
    switch (style) {
      case VectorLineJoin::None: return;
      case VectorLineJoin::Round: {
        std::vector<Vec> sector{p, o1};
        double from = std::atan2(o1.y - p.y, o1.x - p.x), to = std::atan2(o2.y - p.y, o2.x - p.x);
        double sweep = to - from;
        while (sweep > pi) sweep -= 2 * pi;
        while (sweep < -pi) sweep += 2 * pi;
        for (int i = 1; i < 8; ++i) {
          double angle = from + sweep * i / 8;
          sector.push_back(p + Vec{std::cos(angle), std::sin(angle)} * half);
        }
        sector.push_back(o2);
        fill(sector);
        return;
      }
      case VectorLineJoin::Triangular:
        fill({p, o1, p + outward * half, o2});
        return;
      case VectorLineJoin::Miter:
      case VectorLineJoin::MiterBevel: {
        double reach = cosine > 1e-9 ? half / cosine : 1e30;  // p to the tip
        // The limit bounds the miter's length (inner to outer corner,
        // twice reach) to limit x width.
        double most = std::max(1.0, limit) * half;
        if (reach <= most) {
          fill({p, o1, p + outward * reach, o2});
        } else if (style == VectorLineJoin::MiterBevel) {
          fill({p, o1, o2});
        } else {
          // Cut square at most from p: where the outer edges, running on
          // from o1 along a and from o2 back along b, cross that line.
          Vec c = p + outward * most;
          double t1 = (c - o1).dot(outward) / a.dot(outward);
          double t2 = (c - o2).dot(outward) / (b * -1).dot(outward);
          fill({p, o1, o1 + a * t1, o2 - b * t2, o2});
        }
        return;
      }
    }
  }

private:
  const VectorPrimitive& stroke;
  std::vector<VectorPrimitive>& out;
  double half;
};

}  // namespace

bool VectorStrokeGeometry::needed(const VectorPrimitive& stroke, unsigned capabilities) {
  if (stroke.kind != VectorPrimitive::STROKE || !(stroke.stroke.width > 0)) return false;
  bool hasCorners = stroke.points.size() > 2 || (stroke.closed && stroke.points.size() > 1);
  if (hasCorners && !joinNative(stroke.stroke.join, capabilities)) return true;
  return !stroke.closed && !capNative(stroke.stroke.cap, capabilities);
}

void VectorStrokeGeometry::breakDown(const VectorPrimitive& stroke, unsigned capabilities,
                                     std::vector<VectorPrimitive>& out) {
  if (!needed(stroke, capabilities)) {
    out.push_back(stroke);
    return;
  }
  // The corners, without repeated points.
  std::vector<Vec> points;
  for (const SbVec2f& p : stroke.points)
    if (points.empty() || (vec(p) - points.back()).length() > 1e-9) points.push_back(vec(p));
  bool closed = stroke.closed;
  if (closed && points.size() > 1 && (points.front() - points.back()).length() <= 1e-9)
    points.pop_back();
  Builder build(stroke, out);
  VectorLineCap cap = stroke.stroke.cap;
  bool nativeCap = capNative(cap, capabilities);
  VectorLineCap lineEnd = nativeCap ? cap : VectorLineCap::Butt;

  if (points.size() == 1) {
    // A dot: the end shape on both sides of the point.
    if (nativeCap) {
      out.push_back(stroke);
      return;
    }
    build.cap(points[0], {1, 0}, cap);
    build.cap(points[0], {-1, 0}, cap);
    return;
  }
  if (closed && points.size() == 2) closed = false;  // there and back: no corner to close
  std::size_t segments = closed ? points.size() : points.size() - 1;
  auto direction = [&](std::size_t i) {
    return (points[(i + 1) % points.size()] - points[i]).unit();
  };
  bool corners = points.size() > 2 || closed;
  VectorLineJoin join = stroke.stroke.join;

  if (corners && !joinNative(join, capabilities)) {
    for (std::size_t i = 0; i < segments; ++i) {
      Vec a = points[i], b = points[(i + 1) % points.size()];
      if (join == VectorLineJoin::None) {
        // Each segment on its own, with the line's ends.
        build.line({a, b}, lineEnd, false);
        if (!nativeCap) {
          build.cap(a, direction(i) * -1, cap);
          build.cap(b, direction(i), cap);
        }
      } else {
        build.line({a, b}, VectorLineCap::Butt, false);
      }
    }
    if (join != VectorLineJoin::None) {
      std::size_t first = closed ? 0 : 1, last = closed ? points.size() : points.size() - 1;
      for (std::size_t i = first; i < last; ++i) {
        std::size_t before = (i + points.size() - 1) % points.size();
        build.join(points[i], direction(before), direction(i), join, stroke.stroke.miterLimit);
      }
      if (!closed) {
        build.cap(points.front(), direction(0) * -1, cap);
        build.cap(points.back(), direction(segments - 1), cap);
      }
    }
    return;
  }
  // Joins are the writer's; the ends are drawn here.
  std::vector<Vec> all = points;
  build.line(all, VectorLineCap::Butt, closed);
  if (!closed) {
    build.cap(points.front(), direction(0) * -1, cap);
    build.cap(points.back(), direction(segments - 1), cap);
  }
}

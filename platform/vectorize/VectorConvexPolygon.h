// VectorConvexPolygon: convex polygons in the plane, cut by half-planes and subtracted from each other.
#pragma once

#include <vector>

// Corners counter-clockwise (x right, y up), in double precision. The
// operations never make a polygon from pieces that overlap: a difference is a
// set of disjoint convex pieces. Pieces thinner than minArea are dropped, so
// faces that only touch along a side do not leave slivers on each other.
class VectorConvexPolygon {
public:
  struct Point {
    double x, y;
  };

  VectorConvexPolygon() = default;
  explicit VectorConvexPolygon(std::vector<Point> corners) : corners(std::move(corners)) {}

  std::vector<Point> corners;

  bool empty() const { return corners.size() < 3; }
  // Twice the signed area: positive for counter-clockwise corners.
  double doubleArea() const;
  // Turns clockwise corners counter-clockwise.
  void makeCounterClockwise();
  // Keeps the part where a x + b y + c >= 0.
  VectorConvexPolygon clip(double a, double b, double c) const;
  // Keeps the part inside the rectangle.
  VectorConvexPolygon clipToBox(double x0, double y0, double x1, double y1) const;
  // Appends to pieces the parts of this polygon outside the counter-clockwise
  // convex polygon cutter, as disjoint convex pieces of at least minArea.
  void subtract(const VectorConvexPolygon& cutter, double minArea,
                std::vector<VectorConvexPolygon>& pieces) const;
};

// VectorClipper: clipping of polygons and segments against the view volume in homogeneous clip coordinates.
#pragma once

// Clip coordinates as VectorView gives them: inside is -w <= x, y, z <= w.
// Clipping happens before the division by w, so a point behind the eye never
// wraps around to the front, and the near plane (z = -w) cuts like the others.
class VectorClipper {
public:
  // A triangle cut by the six planes has at most nine corners.
  static constexpr int maxCorners = 9;

  // Bit i set: the point is outside plane i.
  static unsigned outcode(const double clip[4]);
  // Clips the convex polygon in[0 .. count) (count at most 3) and returns the
  // number of corners written to out (3 .. maxCorners, or 0 when nothing is
  // left).
  static int clipPolygon(const double (*in)[4], int count, double (*out)[4]);
  // The part t0 .. t1 (0 <= t0 < t1 <= 1) of the segment a + t (b - a) inside
  // the view volume; false when nothing of it is.
  static bool clipSegment(const double a[4], const double b[4], double& t0, double& t1);
};

// VectorClipper: Sutherland-Hodgman for polygons and Liang-Barsky for segments, plane by plane in clip space.
#include "vectorize/VectorClipper.h"

#include <algorithm>

namespace {

// The signed distance of a point from plane i (>= 0 inside): w + x, w - x,
// w + y, w - y, w + z, w - z.
inline double distance(const double c[4], int plane) {
  int axis = plane >> 1;
  return (plane & 1) ? c[3] - c[axis] : c[3] + c[axis];
}

}  // namespace

unsigned VectorClipper::outcode(const double c[4]) {
  unsigned code = 0;
  for (int plane = 0; plane < 6; ++plane)
    if (distance(c, plane) < 0) code |= 1u << plane;
  return code;
}

int VectorClipper::clipPolygon(const double (*in)[4], int count, double (*out)[4]) {
  // Two buffers of the largest size a cut can reach; one plane adds at most
  // one corner to a convex polygon.
  double buffers[2][maxCorners + 6][4];
  int n = count;
  for (int i = 0; i < n; ++i) std::copy(in[i], in[i] + 4, buffers[0][i]);
  int current = 0;
  for (int plane = 0; plane < 6 && n > 0; ++plane) {
    double (*src)[4] = buffers[current];
    double (*dst)[4] = buffers[1 - current];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const double* a = src[i];
      const double* b = src[(i + 1) % n];
      double da = distance(a, plane), db = distance(b, plane);
      if (da >= 0) std::copy(a, a + 4, dst[m++]);
      if ((da >= 0) != (db >= 0)) {
        double t = da / (da - db);
        for (int k = 0; k < 4; ++k) dst[m][k] = a[k] + t * (b[k] - a[k]);
        ++m;
      }
    }
    n = m;
    current = 1 - current;
  }
  if (n < 3) return 0;
  n = std::min(n, maxCorners);
  for (int i = 0; i < n; ++i) std::copy(buffers[current][i], buffers[current][i] + 4, out[i]);
  return n;
}

bool VectorClipper::clipSegment(const double a[4], const double b[4], double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  for (int plane = 0; plane < 6; ++plane) {
    double da = distance(a, plane), db = distance(b, plane);
    if (da < 0 && db < 0) return false;
    if (da >= 0 && db >= 0) continue;
    double t = da / (da - db);
    if (da < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return t0 < t1;
}

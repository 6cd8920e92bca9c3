// SbPolygonTriangulator: projection of the polygon to 2D and ear clipping with side tracking.
#include "scene/SbPolygonTriangulator.h"

#include <algorithm>
#include <cmath>

double SbPolygonTriangulator::turn(int a, int b, int c) const {
  return (u[b] - u[a]) * (v[c] - v[b]) - (v[b] - v[a]) * (u[c] - u[b]);
}

// An ear is a corner that turns left (strictly) and whose triangle with its
// neighbours holds no other corner of what is left of the polygon, not even
// on its sides. Corners at the same place as one of the three (where a
// polygon touches itself) do not count.
bool SbPolygonTriangulator::isEar(int tip) const {
  const int a = prev[tip], c = next[tip];
  if (turn(a, tip, c) <= tolerance) return false;
  auto same = [&](int i, int j) { return u[i] == u[j] && v[i] == v[j]; };
  auto side = [&](int p, int q, int r) {
    return (u[q] - u[p]) * (v[r] - v[p]) - (v[q] - v[p]) * (u[r] - u[p]);
  };
  for (int j = next[c]; j != a; j = next[j]) {
    if (same(j, a) || same(j, tip) || same(j, c)) continue;
    if (side(a, tip, j) >= -tolerance && side(tip, c, j) >= -tolerance &&
        side(c, a, j) >= -tolerance)
      return false;
  }
  return true;
}

void SbPolygonTriangulator::triangulate(const SbVec3f* points, int count,
                                        std::vector<Triangle>& triangles) {
  corner.clear();
  for (int i = 0; i < count; ++i)
    if (corner.empty() || points[i] != points[corner.back()]) corner.push_back(i);
  while (corner.size() > 1 && points[corner.back()] == points[corner.front()]) corner.pop_back();
  const int n = static_cast<int>(corner.size());
  if (n < 3) return;
  if (n == 3) {
    triangles.push_back({{corner[0], corner[1], corner[2]}, 7});
    return;
  }

  // Newell's normal: its largest component names the plane to project on,
  // and its sign which way round the polygon runs there.
  double normal[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const SbVec3f& p = points[corner[i]];
    const SbVec3f& q = points[corner[(i + 1) % n]];
    for (int k = 0; k < 3; ++k) {
      const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      normal[k] += (static_cast<double>(p[k1]) - q[k1]) * (static_cast<double>(p[k2]) + q[k2]);
    }
  }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (std::abs(normal[k]) > std::abs(normal[axis])) axis = k;
  if (normal[axis] == 0) return;
  int first = (axis + 1) % 3, second = (axis + 2) % 3;
  if (normal[axis] < 0) std::swap(first, second);  // run counter-clockwise in the plane

  u.resize(n);
  v.resize(n);
  double minU = INFINITY, maxU = -INFINITY, minV = INFINITY, maxV = -INFINITY;
  for (int i = 0; i < n; ++i) {
    u[i] = points[corner[i]][first];
    v[i] = points[corner[i]][second];
    minU = std::min(minU, u[i]), maxU = std::max(maxU, u[i]);
    minV = std::min(minV, v[i]), maxV = std::max(maxV, v[i]);
  }
  const double extent = std::max(maxU - minU, maxV - minV);
  tolerance = 1e-12 * extent * extent;

  prev.resize(n);
  next.resize(n);
  sideKept.assign(n, 1);
  for (int i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto emit = [&](int a, int b, int c, int mask) {
    triangles.push_back({{corner[a], corner[b], corner[c]}, mask});
  };

  int left = n, tip = 0, misses = 0;
  while (left > 3) {
    if (!isEar(tip)) {
      if (++misses <= left) {
        tip = next[tip];
        continue;
      }
      // No ear in a whole round: the polygon crosses itself, or what is left
      // has no area. Cut the corner that turns most to the left, so the
      // clipping always ends.
      int best = tip;
      for (int j = next[tip]; j != tip; j = next[j])
        if (turn(prev[j], j, next[j]) > turn(prev[best], best, next[best])) best = j;
      tip = best;
    }
    const int a = prev[tip], c = next[tip];
    if (turn(a, tip, c) > tolerance) {
      emit(a, tip, c, sideKept[a] | sideKept[tip] << 1);
      sideKept[a] = 0;
    } else {
      // A corner on the straight line between its neighbours: dropping it
      // joins its two sides into one, still a side of the polygon when both
      // were.
      sideKept[a] = sideKept[a] && sideKept[tip];
    }
    next[a] = c;
    prev[c] = a;
    --left;
    misses = 0;
    tip = c;
  }
  const int a = tip, b = next[tip], c = next[b];
  if (std::abs(turn(a, b, c)) > tolerance)
    emit(a, b, c, sideKept[a] | sideKept[b] << 1 | sideKept[c] << 2);
}

// SbBox3f: an axis-aligned box in 3D, empty until a point is added.
#pragma once

#include "scene/SbVec3f.h"

#include <algorithm>
#include <cmath>

class SbBox3f {
public:
  SbBox3f() { makeEmpty(); }
  SbBox3f(const SbVec3f& min, const SbVec3f& max) : minCorner(min), maxCorner(max) {}

  void makeEmpty() {
    minCorner.setValue(INFINITY, INFINITY, INFINITY);
    maxCorner.setValue(-INFINITY, -INFINITY, -INFINITY);
  }
  bool isEmpty() const { return maxCorner[0] < minCorner[0]; }
  void extendBy(const SbVec3f& p) {
    for (int i = 0; i < 3; ++i) {
      minCorner[i] = std::min(minCorner[i], p[i]);
      maxCorner[i] = std::max(maxCorner[i], p[i]);
    }
  }

  const SbVec3f& getMin() const { return minCorner; }
  const SbVec3f& getMax() const { return maxCorner; }
  // Meaningless for an empty box.
  SbVec3f getCenter() const { return (minCorner + maxCorner) * 0.5f; }
  SbVec3f getSize() const { return maxCorner - minCorner; }
  // Corner i: bit 0 picks max x, bit 1 max y, bit 2 max z.
  SbVec3f getCorner(int i) const {
    return {(i & 1 ? maxCorner : minCorner)[0], (i & 2 ? maxCorner : minCorner)[1],
            (i & 4 ? maxCorner : minCorner)[2]};
  }

private:
  SbVec3f minCorner, maxCorner;
};

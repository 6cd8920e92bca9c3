// VectorGrid: a primitive's points as a writer rounds them onto its integer grid, and whether what is left draws anything.
#pragma once

#include "scene/SbVec2f.h"

#include <vector>

// A writer writes integers in its own unit (1/100 mm, plotter units, VDCs).
// Points that round alike are one point there: a polygon whose corners
// round onto a line, or fold onto themselves, encloses no area, and a line
// whose points round onto one point has no length. Readers complain of such polygons (hp2xx logs
// "zero area polygon") and a plotter draws such a line as a dot, so writers
// leave both out. A line whose points were one point to begin with is a dot
// that was asked for (a scene's point) and stays.
struct VectorGridPoint {
  long long x, y;
  bool operator==(const VectorGridPoint& o) const { return x == o.x && y == o.y; }
};

namespace VectorGrid {

// The points through toGrid, each that repeats the one before dropped (and,
// for a polygon, a last one that repeats the first).
template <class ToGrid>
void round(const std::vector<SbVec2f>& points, bool polygon, ToGrid&& toGrid,
           std::vector<VectorGridPoint>& out) {
  out.clear();
  for (const SbVec2f& p : points) {
    VectorGridPoint g = toGrid(p);
    if (out.empty() || !(g == out.back())) out.push_back(g);
  }
  if (polygon)
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
}

// Whether rounded polygon corners enclose an area: their signed area is not 0.
bool hasArea(const std::vector<VectorGridPoint>& corners);
// Whether a line drawn through the rounded points draws anything: it has
// length, or it is a dot that was asked for (points all equal to begin with).
bool drawsLine(const std::vector<SbVec2f>& points, const std::vector<VectorGridPoint>& rounded);

}  // namespace VectorGrid

// VectorFillBatch: many filled polygons in painting order, handed to a writer in one call.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbVec2f.h"

#include <cstdint>
#include <vector>

// Polygon i has the corners points[ends[i - 1] .. ends[i]) (from 0 for the
// first), in paper millimetres, the colour colors[i] and the pen pens[i]
// (pens is empty when the polygons carry no pens) and the alpha alphas[i]
// (alphas is empty when every polygon is opaque; else in steps of 1/255,
// 1 opaque, only for a writer with VectorCapabilities::ALPHA). The scene's
// faces come this way, a million of them at a time, so that a writer can
// encode them compactly without a call and a vector per face.
struct VectorFillBatch {
  std::vector<SbVec2f> points;
  std::vector<std::uint32_t> ends;
  std::vector<SbColor> colors;
  std::vector<int> pens;
  std::vector<float> alphas;

  std::size_t size() const { return ends.size(); }
  // Polygon i's alpha in 255ths: 255 when opaque, for an alpha of 1 or more
  // and for one that is no number; 0 for 0 or less.
  int alphaLevel(std::size_t i) const {
    if (alphas.empty() || !(alphas[i] < 1)) return 255;
    if (!(alphas[i] > 0)) return 0;
    return static_cast<int>(alphas[i] * 255 + 0.5f);
  }
  std::uint32_t begin(std::size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
  void clear() { *this = VectorFillBatch(); }
};

// ModelTexturedFaces: the faces' texture means, and the lattice that cuts a face into pieces.
#include "scene/ModelTexturedFaces.h"

#include <algorithm>
#include <cmath>

namespace {

// One step of an 8-bit channel on the 0..1 scale; a piece has to differ from the whole face by
// more than this for the cut to be kept.
constexpr float sameLevel = 1.0f / 255;

// Weights (0, 0), (1, 0) and (0, 1) give a, b and c. Points and texture coordinates are mixed with
// the same weights, which keeps the texture in place on the pieces.
SbVec2f mix(const SbVec2f& a, const SbVec2f& b, const SbVec2f& c, float s, float t) {
  return {a[0] + (b[0] - a[0]) * s + (c[0] - a[0]) * t, a[1] + (b[1] - a[1]) * s + (c[1] - a[1]) * t};
}

SbVec3f mix(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c, float s, float t) {
  return a + (b - a) * s + (c - a) * t;
}

}  // namespace

// The texture is held by reference and must outlive this object. A negative split becomes 0, which
// piecesAlong takes as no cutting.
ModelTexturedFaces::ModelTexturedFaces(const ModelTexture& texture, ModelTexture::Wrap wrapU,
                                       ModelTexture::Wrap wrapV, const SbColor& factor, int split,
                                       bool readAlpha, float maskCutoff)
    : texture(texture),
      wrapU(wrapU),
      wrapV(wrapV),
      factor(factor),
      split(std::max(split, 0)),
      readAlpha(readAlpha),
      maskCutoff(maskCutoff) {}

// Serves the whole face and each piece alike, so that add can compare their results directly.
SbColor ModelTexturedFaces::colorOf(const SbVec2f* uv, int count, const SbColor& tint,
                                    float tintAlpha, float& alpha, bool& found) const {
  // White and opaque stand in when the texture gives no mean: the face then shows factor times
  // tint, with tintAlpha as its alpha.
  SbColor mean(1, 1, 1);
  float meanAlpha = 1;
  found = texture.mean(uv, count, wrapU, wrapV, mean, readAlpha ? &meanAlpha : nullptr);
  alpha = meanAlpha * tintAlpha;
  // The cutoff applies to the product: a mean alpha of 0.6 under a tint alpha of 0.5 gives 0.3,
  // which a cutoff of 0.5 turns into 0. An alpha equal to the cutoff becomes 1.
  if (maskCutoff >= 0) alpha = alpha < maskCutoff ? 0 : 1;
  return {mean[0] * factor[0] * tint[0], mean[1] * factor[1] * tint[1], mean[2] * factor[2] * tint[2]};
}

// How many pieces along each side the face is cut into: enough that each
// spans at most 1/split of the texture, no more than split, and none less
// than a texel across.
int ModelTexturedFaces::piecesAlong(const SbVec2f* uv, int count) const {
  if (split == 0) return 1;
  float low[2] = {uv[0][0], uv[0][1]}, high[2] = {uv[0][0], uv[0][1]};
  for (int i = 1; i < count; ++i)
    for (int k = 0; k < 2; ++k) {
      low[k] = std::min(low[k], uv[i][k]);
      high[k] = std::max(high[k], uv[i][k]);
    }
  const double span = std::max(high[0] - low[0], high[1] - low[1]);
  const double texels = std::max((high[0] - low[0]) * texture.getWidth(),
                                 (high[1] - low[1]) * texture.getHeight());
  // Finite coordinates can still overflow in the subtraction, and converting a value that is not
  // finite to int is undefined.
  if (!std::isfinite(span) || !std::isfinite(texels)) return 1;
  // With split 8, a face spanning 0.3 by 0.1 of a 64 x 64 texture asks for ceil(2.4) = 3 pieces,
  // below both the 8 of split and the 20 of its texels. Over five repeats it would ask for 40 and
  // get 8.
  const double wanted = std::min({std::ceil(span * split), static_cast<double>(split), std::ceil(texels)});
  return std::max(1, static_cast<int>(wanted));
}

// A masked face or piece of alpha 0 is not appended; the cut is kept where
// the mask leaves out a part of the face.
int ModelTexturedFaces::add(const int* corners, int count, const SbColor& tint, float tintAlpha,
                            std::vector<SbVec3f>& points, const std::vector<SbVec2f>& uv,
                            std::vector<int>& coordIndex, std::vector<SbColor>& colors,
                            std::vector<float>& alphas) {
  // With a mask, colorOf returns exactly 0 or 1, so the comparisons of alpha with 0 below are
  // exact.
  const bool masked = maskCutoff >= 0;
  cornerUv.clear();
  // From here on cornerUv is indexed by position in the face, 0 to count - 1, not by the mesh's
  // indexes; the triangles' corners count the same way.
  for (int i = 0; i < count; ++i) cornerUv.push_back(uv[corners[i]]);
  bool found = false;
  float wholeAlpha = 1;
  const SbColor whole = colorOf(cornerUv.data(), count, tint, tintAlpha, wholeAlpha, found);
  auto keepWhole = [&] {
    if (masked && wholeAlpha == 0) return 0;
    coordIndex.insert(coordIndex.end(), corners, corners + count);
    coordIndex.push_back(-1);
    colors.push_back(whole);
    alphas.push_back(wholeAlpha);
    return 1;
  };
  // Without a mean for the whole face its coordinates are unusable, so no cut is tried.
  const int n = found ? piecesAlong(cornerUv.data(), count) : 1;
  if (n <= 1) return keepWhole();

  // The face as triangles, each cut along a lattice of n x n pieces.
  triangles.clear();
  if (count == 3) {
    triangles.push_back({{0, 1, 2}, 7});
  } else {
    cornerPoints.clear();
    for (int i = 0; i < count; ++i) cornerPoints.push_back(points[corners[i]]);
    triangulator.triangulate(cornerPoints.data(), count, triangles);
  }
  // The sizes before any piece is appended, to which the vectors return if the cut proves
  // needless.
  const std::size_t firstPoint = points.size(), firstIndex = coordIndex.size(),
                    firstColor = colors.size(), firstAlpha = alphas.size();
  bool varied = false;
  for (const SbPolygonTriangulator::Triangle& t : triangles) {
    // Copies, not references: the push_back calls below may move the storage of points.
    const SbVec3f p[3] = {points[corners[t.corners[0]]], points[corners[t.corners[1]]],
                          points[corners[t.corners[2]]]};
    const SbVec2f q[3] = {cornerUv[t.corners[0]], cornerUv[t.corners[1]], cornerUv[t.corners[2]]};
    // Lattice point (i, j), i + j <= n, is p0 + (p1 - p0) i/n + (p2 - p0) j/n.
    const int base = static_cast<int>(points.size());
    // Row j holds n + 1 - j points. For n = 3 the rows start at base + 0, 4, 7 and 9, ten points
    // in all, so the loops below must append row by row with i running fastest.
    auto at = [&](int i, int j) { return base + j * (n + 1) - j * (j - 1) / 2 + i; };
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i + j <= n; ++i)
        points.push_back(mix(p[0], p[1], p[2], static_cast<float>(i) / n, static_cast<float>(j) / n));
    auto piece = [&](int ai, int aj, int bi, int bj, int ci, int cj) {
      const SbVec2f piece[3] = {mix(q[0], q[1], q[2], static_cast<float>(ai) / n, static_cast<float>(aj) / n),
                                mix(q[0], q[1], q[2], static_cast<float>(bi) / n, static_cast<float>(bj) / n),
                                mix(q[0], q[1], q[2], static_cast<float>(ci) / n, static_cast<float>(cj) / n)};
      bool sampled = false;
      float alpha = 1;
      const SbColor color = colorOf(piece, 3, tint, tintAlpha, alpha, sampled);
      // Compared before a masked piece is dropped, so that a piece missing from an otherwise
      // opaque face counts as a difference and keeps the cut.
      for (int k = 0; k < 3; ++k) varied = varied || std::abs(color[k] - whole[k]) > sameLevel;
      varied = varied || std::abs(alpha - wholeAlpha) > sameLevel;
      if (masked && alpha == 0) return;
      coordIndex.insert(coordIndex.end(), {at(ai, aj), at(bi, bj), at(ci, cj), -1});
      colors.push_back(color);
      alphas.push_back(alpha);
    };
    for (int j = 0; j < n; ++j)
      for (int i = 0; i + j < n; ++i) {
        // Both pieces turn the same way as the triangle. The second fills the other half of the
        // lattice cell and is absent at the slanted edge, where its corner (i + 1, j + 1) would
        // fall outside; together they make n * n pieces.
        piece(i, j, i + 1, j, i, j + 1);
        if (i + j + 1 < n) piece(i + 1, j, i + 1, j + 1, i, j + 1);
      }
  }
  // No piece stood out, so the new points and pieces are taken back and the face goes in once,
  // with its original corners.
  if (!varied) {
    points.resize(firstPoint);
    coordIndex.resize(firstIndex);
    colors.resize(firstColor);
    alphas.resize(firstAlpha);
    return keepWhole();
  }
  // Each piece appended exactly one colour, so the growth of colors counts the pieces kept across
  // all triangles.
  return static_cast<int>(colors.size() - firstColor);
}

// ModelTexture: a decoded texture image and the mean of its colours over a polygon in texture space.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbVec2f.h"

#include <vector>

// The image is held as rows from the top, with a pyramid of coarser copies
// (each texel the mean of the four below it) so that a face over many
// texels is measured on a copy where it covers a bounded number of them.
// Texture coordinates follow Assimp's convention: u to the right, v up,
// (0, 0) the image's lower left corner, (1, 1) its upper right; outside
// 0..1 the wrap mode of each direction applies. Colours are the image's
// values as stored (not linearised); alpha is kept only for an image that
// has some texel not wholly opaque, and is otherwise 1.
class ModelTexture {
public:
  enum Wrap { REPEAT, CLAMP, MIRROR };

  // texels holds width x height texels of channels bytes each (3: red,
  // green, blue; 4: with alpha after them), top row first.
  ModelTexture(int width, int height, const unsigned char* texels, int channels = 3);

  int getWidth() const { return levels.front().width; }
  int getHeight() const { return levels.front().height; }
  // Whether some texel is not wholly opaque.
  bool hasAlpha() const { return channels == 4; }

  // The area-weighted mean colour of the texels under the polygon uv[0..count-1]
  // (any simple polygon, either turning sense). A polygon of no area in
  // texture space takes the texel under its corners' mean. alpha, when
  // given, gets the mean alpha the same way (exactly 1 for an image without
  // alpha). False, and color and alpha untouched, for fewer than 3 corners
  // or coordinates that are not finite.
  bool mean(const SbVec2f* uv, int count, Wrap wrapU, Wrap wrapV, SbColor& color,
            float* alpha = nullptr) const;

  // The most texels of a level that one mean visits; a polygon covering more
  // is measured on the first coarser level where it covers no more.
  static constexpr double cellBudget = 256;

private:
  struct Level {
    int width, height;
    std::vector<float> rgb;  // channels floats a texel in 0..1, top row first
  };
  struct Sum {
    double rgb[4] = {0, 0, 0, 0};
    double area = 0;
  };

  void addTriangle(const Level& level, const double (&x)[3], const double (&y)[3], Wrap wrapU,
                   Wrap wrapV, Sum& sum) const;
  const float* texel(const Level& level, long column, long row, Wrap wrapU, Wrap wrapV) const;

  int channels = 3;  // 4 when the image has alpha
  std::vector<Level> levels;  // the image first, then each half as large, down to 1 x 1
};

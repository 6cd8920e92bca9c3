// ModelTexture: the image's pyramid and the exact area integral of its texels over a polygon.
#include "scene/ModelTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// A polygon of at most a few corners, clipped in place.
struct Clip {
  double x[8], y[8];
  int count = 0;
};

// Keeps the part of in where sign * (coordinate - limit) >= 0, coordinate
// being x (axis 0) or y (axis 1).
void clipTo(const Clip& in, int axis, double limit, double sign, Clip& out) {
  out.count = 0;
  for (int i = 0; i < in.count; ++i) {
    const int j = (i + 1) % in.count;
    const double a = sign * ((axis ? in.y[i] : in.x[i]) - limit);
    const double b = sign * ((axis ? in.y[j] : in.x[j]) - limit);
    if (a >= 0) {
      out.x[out.count] = in.x[i];
      out.y[out.count++] = in.y[i];
    }
    if ((a >= 0) != (b >= 0)) {
      const double t = a / (a - b);
      out.x[out.count] = in.x[i] + t * (in.x[j] - in.x[i]);
      out.y[out.count++] = in.y[i] + t * (in.y[j] - in.y[i]);
    }
  }
}

double signedArea(const Clip& p) {
  double twice = 0;
  for (int i = 0; i < p.count; ++i) {
    const int j = (i + 1) % p.count;
    twice += p.x[i] * p.y[j] - p.x[j] * p.y[i];
  }
  return twice / 2;
}

long wrapIndex(long i, long n, ModelTexture::Wrap wrap) {
  switch (wrap) {
    case ModelTexture::CLAMP: return std::clamp(i, 0L, n - 1);
    case ModelTexture::MIRROR: {
      const long m = ((i % (2 * n)) + 2 * n) % (2 * n);
      return m < n ? m : 2 * n - 1 - m;
    }
    case ModelTexture::REPEAT: break;
  }
  return ((i % n) + n) % n;
}

}  // namespace

ModelTexture::ModelTexture(int width, int height, const unsigned char* texels, int channelsGiven) {
  const bool valid = width > 0 && height > 0;
  const std::size_t count = valid ? static_cast<std::size_t>(width) * height : 0;
  const int given = channelsGiven == 4 ? 4 : 3;
  if (given == 4)
    for (std::size_t i = 0; i < count && channels == 3; ++i)
      if (texels[4 * i + 3] < 255) channels = 4;
  Level image{std::max(width, 1), std::max(height, 1), {}};
  image.rgb.resize(channels * static_cast<std::size_t>(image.width) * image.height, 1.0f);
  for (std::size_t i = 0; i < count; ++i)
    for (int k = 0; k < channels; ++k)
      image.rgb[channels * i + k] = texels[given * i + k] / 255.0f;
  levels.push_back(std::move(image));
  // Each texel of a coarser copy is the mean of the image's texels under
  // it: where an odd row or column is left over, the texels are weighed by
  // how many of the image's they stand for.
  std::vector<float> weight(levels.front().rgb.size() / channels, 1.0f);
  while (levels.back().width > 1 || levels.back().height > 1) {
    const Level& fine = levels.back();
    Level coarse{(fine.width + 1) / 2, (fine.height + 1) / 2, {}};
    coarse.rgb.assign(channels * static_cast<std::size_t>(coarse.width) * coarse.height, 0.0f);
    std::vector<float> coarseWeight(static_cast<std::size_t>(coarse.width) * coarse.height, 0.0f);
    for (int row = 0; row < coarse.height; ++row)
      for (int column = 0; column < coarse.width; ++column) {
        const std::size_t at = static_cast<std::size_t>(row) * coarse.width + column;
        float* out = &coarse.rgb[channels * at];
        for (int r = 2 * row; r < std::min(2 * row + 2, fine.height); ++r)
          for (int c = 2 * column; c < std::min(2 * column + 2, fine.width); ++c) {
            const std::size_t from = static_cast<std::size_t>(r) * fine.width + c;
            for (int k = 0; k < channels; ++k) out[k] += fine.rgb[channels * from + k] * weight[from];
            coarseWeight[at] += weight[from];
          }
        for (int k = 0; k < channels; ++k) out[k] /= coarseWeight[at];
      }
    levels.push_back(std::move(coarse));
    weight = std::move(coarseWeight);
  }
}

const float* ModelTexture::texel(const Level& level, long column, long row, Wrap wrapU,
                                 Wrap wrapV) const {
  column = wrapIndex(column, level.width, wrapU);
  row = wrapIndex(row, level.height, wrapV);
  return &level.rgb[channels * (static_cast<std::size_t>(row) * level.width + column)];
}

bool ModelTexture::mean(const SbVec2f* uv, int count, Wrap wrapU, Wrap wrapV, SbColor& color,
                        float* alpha) const {
  if (count < 3) return false;
  double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL}, centre[2] = {0, 0};
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < 2; ++k) {
      if (!std::isfinite(uv[i][k])) return false;
      low[k] = std::min(low[k], static_cast<double>(uv[i][k]));
      high[k] = std::max(high[k], static_cast<double>(uv[i][k]));
      centre[k] += uv[i][k] / static_cast<double>(count);
    }

  // The first level on which the polygon's bounds cover no more than the
  // budget of texels; past the coarsest, the whole image's mean stands for
  // a polygon over very many repeats.
  std::size_t chosen = 0;
  auto cells = [&](const Level& level) {
    return (std::floor(high[0] * level.width) - std::floor(low[0] * level.width) + 1) *
           (std::floor(high[1] * level.height) - std::floor(low[1] * level.height) + 1);
  };
  while (chosen + 1 < levels.size() && cells(levels[chosen]) > cellBudget) ++chosen;
  const Level& level = levels[chosen];
  if (cells(level) > cellBudget) {
    const float* all = level.rgb.data();  // the 1 x 1 level
    color.setValue(all[0], all[1], all[2]);
    if (alpha) *alpha = channels == 4 ? all[3] : 1.0f;
    return true;
  }

  // In the level's texel units, rows counted from the top. The polygon is
  // cut into a fan; the triangles' signed areas make the fan's sum the
  // polygon's, concave or not.
  auto toX = [&](const SbVec2f& p) { return static_cast<double>(p[0]) * level.width; };
  auto toY = [&](const SbVec2f& p) { return (1.0 - static_cast<double>(p[1])) * level.height; };
  Sum sum;
  for (int i = 1; i + 1 < count; ++i) {
    const double x[3] = {toX(uv[0]), toX(uv[i]), toX(uv[i + 1])};
    const double y[3] = {toY(uv[0]), toY(uv[i]), toY(uv[i + 1])};
    addTriangle(level, x, y, wrapU, wrapV, sum);
  }
  if (std::abs(sum.area) < 1e-9) {
    const float* t = texel(levels.front(), static_cast<long>(std::floor(centre[0] * getWidth())),
                           static_cast<long>(std::floor((1 - centre[1]) * getHeight())), wrapU, wrapV);
    color.setValue(t[0], t[1], t[2]);
    if (alpha) *alpha = channels == 4 ? t[3] : 1.0f;
    return true;
  }
  for (int k = 0; k < 3; ++k)
    color[k] = static_cast<float>(std::clamp(sum.rgb[k] / sum.area, 0.0, 1.0));
  if (alpha) *alpha = channels == 4 ? static_cast<float>(std::clamp(sum.rgb[3] / sum.area, 0.0, 1.0)) : 1.0f;
  return true;
}

// Cuts the triangle into the rows of texels it crosses, each row into its
// texels, and adds each texel's colour times the area it has in common with
// the triangle (signed as the triangle turns).
void ModelTexture::addTriangle(const Level& level, const double (&x)[3], const double (&y)[3],
                               Wrap wrapU, Wrap wrapV, Sum& sum) const {
  Clip triangle;
  triangle.count = 3;
  std::copy(x, x + 3, triangle.x);
  std::copy(y, y + 3, triangle.y);
  const double top = std::min({y[0], y[1], y[2]}), bottom = std::max({y[0], y[1], y[2]});
  const double left = std::min({x[0], x[1], x[2]}), right = std::max({x[0], x[1], x[2]});
  const long firstRow = static_cast<long>(std::floor(top));
  const long firstColumn = static_cast<long>(std::floor(left));
  // Within a single texel: its colour times the whole area.
  if (std::floor(bottom) == firstRow && std::floor(right) == firstColumn) {
    const double area = signedArea(triangle);
    const float* t = texel(level, firstColumn, firstRow, wrapU, wrapV);
    for (int k = 0; k < channels; ++k) sum.rgb[k] += t[k] * area;
    sum.area += area;
    return;
  }
  Clip below, row, before, cell;
  for (long r = firstRow; r < bottom; ++r) {
    clipTo(triangle, 1, static_cast<double>(r), 1, below);
    clipTo(below, 1, static_cast<double>(r + 1), -1, row);
    if (row.count < 3) continue;
    const double rowLeft = *std::min_element(row.x, row.x + row.count);
    const double rowRight = *std::max_element(row.x, row.x + row.count);
    for (long c = static_cast<long>(std::floor(rowLeft)); c < rowRight; ++c) {
      clipTo(row, 0, static_cast<double>(c), 1, before);
      clipTo(before, 0, static_cast<double>(c + 1), -1, cell);
      if (cell.count < 3) continue;
      const double area = signedArea(cell);
      const float* t = texel(level, c, r, wrapU, wrapV);
      for (int k = 0; k < channels; ++k) sum.rgb[k] += t[k] * area;
      sum.area += area;
    }
  }
}

// Tests of ModelTexture: the mean of a texture over polygons in texture space, with each wrap mode, on large and odd-sized images.
#include "scene/ModelTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// width x height texels: column x of every row in colours[x % colours.size()].
ModelTexture columns(int width, int height, const std::vector<std::vector<unsigned char>>& colours) {
  std::vector<unsigned char> rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto& c = colours[static_cast<std::size_t>(x) * colours.size() / width];
      rgb.insert(rgb.end(), c.begin(), c.end());
    }
  return ModelTexture(width, height, rgb.data());
}

const std::vector<std::vector<unsigned char>> redBlue = {{255, 0, 0}, {0, 0, 255}};

void expectColor(const SbColor& actual, const SbColor& expected, float tolerance = 1e-4f) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

// The rectangle u in [u0, u1], v in [0, 1].
std::vector<SbVec2f> band(float u0, float u1) { return {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}; }

struct WrapCase {
  const char* name;
  ModelTexture::Wrap wrap;
  float u0, u1;
  SbColor expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextureWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextureWrap, OutsideTheImage) {
  const ModelTexture texture = columns(2, 1, redBlue);
  const std::vector<SbVec2f> polygon = band(GetParam().u0, GetParam().u1);
  SbColor color;
  ASSERT_TRUE(texture.mean(polygon.data(), 4, GetParam().wrap, ModelTexture::REPEAT, color));
  expectColor(color, GetParam().expected);
}

const SbColor red(1, 0, 0), blue(0, 0, 1), purple(0.5f, 0, 0.5f);

INSTANTIATE_TEST_SUITE_P(
    Modes, TextureWrap,
    testing::Values(WrapCase{"RepeatRight", ModelTexture::REPEAT, 1, 1.5f, red},
                    WrapCase{"RepeatLeft", ModelTexture::REPEAT, -0.5f, 0, blue},
                    WrapCase{"RepeatManyTimes", ModelTexture::REPEAT, -3, 4, purple},
                    WrapCase{"ClampRight", ModelTexture::CLAMP, 1, 3, blue},
                    WrapCase{"ClampLeft", ModelTexture::CLAMP, -2, 0, red},
                    WrapCase{"ClampAcross", ModelTexture::CLAMP, -1, 1, {0.75f, 0, 0.25f}},
                    WrapCase{"MirrorRight", ModelTexture::MIRROR, 1, 1.5f, blue},
                    WrapCase{"MirrorLeft", ModelTexture::MIRROR, -0.5f, 0, red},
                    WrapCase{"MirrorSecondPeriod", ModelTexture::MIRROR, 2, 2.5f, red}),
    [](const auto& info) { return std::string(info.param.name); });

// Over more texels than one mean visits, the coarser copies give the same
// mean where their texels line up with the polygon, and near it elsewhere.
TEST(TextureMean, LargeAndOddSizedImages) {
  SbColor color;
  const ModelTexture large = columns(512, 512, redBlue);
  const std::vector<SbVec2f> left = band(0, 0.5f), all = band(0, 1), third = band(0, 1.0f / 3);
  ASSERT_TRUE(large.mean(left.data(), 4, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  expectColor(color, red);
  ASSERT_TRUE(large.mean(all.data(), 4, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  expectColor(color, purple);
  ASSERT_TRUE(large.mean(third.data(), 4, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  expectColor(color, red);

  // Three columns, each halving leaves an odd one over.
  const ModelTexture odd = columns(3, 3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
  ASSERT_TRUE(odd.mean(all.data(), 4, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  expectColor(color, {1.0f / 3, 1.0f / 3, 1.0f / 3});
  ASSERT_TRUE(odd.mean(third.data(), 4, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  expectColor(color, {1, 0, 0});
  // A million repeats: the image's mean.
  const std::vector<SbVec2f> huge = {{0, 0}, {1e6f, 0}, {1e6f, 1e6f}, {0, 1e6f}};
  ASSERT_TRUE(odd.mean(huge.data(), 4, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  expectColor(color, {1.0f / 3, 1.0f / 3, 1.0f / 3}, 0.01f);
}

TEST(TextureMean, ConcaveDegenerateAndBrokenPolygons) {
  const ModelTexture texture = columns(2, 2, redBlue);
  SbColor color;
  // An L whose long arm lies in the red half and whose foot reaches into
  // the blue one: red 0.5 x 1 less the notch, blue 0.5 x 0.5; given
  // clockwise.
  const std::vector<SbVec2f> ell = {{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0.5f}, {1, 0.5f}, {1, 0}};
  ASSERT_TRUE(texture.mean(ell.data(), 6, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  // Areas: red 0.25 + 0.125 = 0.375, blue 0.25.
  expectColor(color, {0.375f / 0.625f, 0, 0.25f / 0.625f});
  // All corners on one point of the blue half: the texel there.
  const std::vector<SbVec2f> point = {{0.7f, 0.2f}, {0.7f, 0.2f}, {0.7f, 0.2f}};
  ASSERT_TRUE(texture.mean(point.data(), 3, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  expectColor(color, blue);
  // Not finite, or too few corners: no colour.
  const std::vector<SbVec2f> broken = {{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0, 1}};
  EXPECT_FALSE(texture.mean(broken.data(), 3, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
  EXPECT_FALSE(texture.mean(point.data(), 2, ModelTexture::REPEAT, ModelTexture::REPEAT, color));
}

}  // namespace

namespace {

// width x height texels, the left half red and wholly clear, the right half
// blue of alpha rightAlpha.
ModelTexture clearLeft(int width, int height, unsigned char rightAlpha) {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool left = x < width / 2;
      rgba.insert(rgba.end(), {static_cast<unsigned char>(left ? 255 : 0), 0,
                               static_cast<unsigned char>(left ? 0 : 255),
                               static_cast<unsigned char>(left ? 0 : rightAlpha)});
    }
  return ModelTexture(width, height, rgba.data(), 4);
}

struct AlphaCase {
  const char* name;
  std::vector<SbVec2f> polygon;
  float alpha;
};

// Alpha is measured as the colour is, on the image and on its coarser
// copies, and the colour stays what it is without alpha.
TEST(TextureMean, AlphaIsMeasuredAsTheColourIs) {
  const ModelTexture small = clearLeft(4, 4, 255), large = clearLeft(512, 512, 255);
  EXPECT_TRUE(large.hasAlpha());
  const AlphaCase cases[] = {
      {"LeftHalf", band(0, 0.5f), 0},
      {"Whole", band(0, 1), 0.5f},
      {"ThreeQuarters", band(0.25f, 1), 2.0f / 3},
      // A polygon of no area takes the texel under it.
      {"NoArea", {{0.9f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.5f}}, 1},
      {"ManyRepeats", {{0, 0}, {1e6f, 0}, {1e6f, 1e6f}, {0, 1e6f}}, 0.5f},
  };
  for (const ModelTexture* texture : {&small, &large})
    for (const AlphaCase& c : cases) {
      SCOPED_TRACE(c.name);
      SbColor color;
      float alpha = -1;
      ASSERT_TRUE(texture->mean(c.polygon.data(), static_cast<int>(c.polygon.size()),
                                ModelTexture::REPEAT, ModelTexture::REPEAT, color, &alpha));
      EXPECT_NEAR(alpha, c.alpha, 1e-3f);
      SbColor without;
      ASSERT_TRUE(texture->mean(c.polygon.data(), static_cast<int>(c.polygon.size()),
                                ModelTexture::REPEAT, ModelTexture::REPEAT, without));
      expectColor(without, color);
    }
}

// Four channels all opaque make an image without alpha: exactly 1.
TEST(TextureMean, OpaqueTexelsGiveAlphaOne) {
  std::vector<unsigned char> rgba(4 * 9, 255);
  const ModelTexture white(3, 3, rgba.data(), 4);
  EXPECT_FALSE(white.hasAlpha());
  SbColor color;
  float alpha = -1;
  const std::vector<SbVec2f> all = band(0, 1);
  ASSERT_TRUE(white.mean(all.data(), 4, ModelTexture::REPEAT, ModelTexture::REPEAT, color, &alpha));
  EXPECT_EQ(alpha, 1.0f);
  expectColor(color, {1, 1, 1});
}

}  // namespace

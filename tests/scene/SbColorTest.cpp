// Tests of SbColor's RGB storage and its HSV conversions.
#include "scene/SbColor.h"

#include <gtest/gtest.h>

namespace {

// Checks RGB and HSV conversion in both directions against one table, then out-of-range HSV input
// and plain component access. Each row becomes its own named test, with hue given as a fraction of
// a full turn rather than in degrees.
struct HsvCase {
  const char* name;
  SbColor rgb;
  float h, s, v;
};

// Greys have no hue, and 0 is expected for them. For paleRose the largest component is 1 and the
// smallest 0.5, so s = 0.5 / 1; hue is (0.5 - 0.75) / 0.5 / 6 = -1/12, which wraps to 11/12.
const HsvCase hsvCases[] = {
    {"black", SbColor(0, 0, 0), 0, 0, 0},
    {"white", SbColor(1, 1, 1), 0, 0, 1},
    {"midGrey", SbColor(0.5f, 0.5f, 0.5f), 0, 0, 0.5f},
    {"red", SbColor(1, 0, 0), 0, 1, 1},
    {"yellow", SbColor(1, 1, 0), 1.0f / 6, 1, 1},
    {"green", SbColor(0, 1, 0), 2.0f / 6, 1, 1},
    {"cyan", SbColor(0, 1, 1), 3.0f / 6, 1, 1},
    {"blue", SbColor(0, 0, 1), 4.0f / 6, 1, 1},
    {"magenta", SbColor(1, 0, 1), 5.0f / 6, 1, 1},
    {"darkOrange", SbColor(0.5f, 0.25f, 0), 1.0f / 12, 1, 0.5f},
    {"paleRose", SbColor(1, 0.5f, 0.75f), 11.0f / 12, 0.5f, 1},
};

class SbColorHsv : public testing::TestWithParam<HsvCase> {};

TEST_P(SbColorHsv, RgbToHsvAndBack) {
  const HsvCase& c = GetParam();
  float h, s, v;
  c.rgb.getHSVValue(h, s, v);
  EXPECT_NEAR(h, c.h, 1e-6);
  EXPECT_NEAR(s, c.s, 1e-6);
  EXPECT_NEAR(v, c.v, 1e-6);

  SbColor back;
  // Starts from the table's HSV, not the values just computed, so an error in one direction can't
  // cancel one in the other.
  back.setHSVValue(c.h, c.s, c.v);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.rgb[i], 1e-6) << "component " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, SbColorHsv, testing::ValuesIn(hsvCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SbColor, HueWrapsAndSaturationAndValueAreClamped) {
  SbColor a, b;
  a.setHSVValue(1.0f, 1, 1);  // a full turn is red again
  EXPECT_EQ(a, SbColor(1, 0, 0));
  // One turn added to -1/3 gives 2/3, so both colours are blue.
  a.setHSVValue(-1.0f / 3, 1, 1);
  b.setHSVValue(2.0f / 3, 1, 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-6);
  // Saturation 2 and value 3 both clamp to 1, giving full red.
  a.setHSVValue(0, 2, 3);
  EXPECT_EQ(a, SbColor(1, 0, 0));
  a.setHSVValue(0.3f, -1, 0.4f);  // no saturation: a grey of the value
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], 0.4f, 1e-6);
}

TEST(SbColor, ValueAccessAndComparison) {
  SbColor c(0.1f, 0.2f, 0.3f);
  float r, g, b;
  c.getValue(r, g, b);
  EXPECT_EQ(r, 0.1f);
  EXPECT_EQ(g, 0.2f);
  EXPECT_EQ(b, 0.3f);
  EXPECT_EQ(c.getValue()[2], 0.3f);
  c[1] = 0.7f;
  EXPECT_EQ(c, SbColor(0.1f, 0.7f, 0.3f));
  EXPECT_NE(c, SbColor(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(SbColor(), SbColor(0, 0, 0));
}

}  // namespace

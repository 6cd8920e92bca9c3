// Tests of the vectorize actions' settings: defaults, units, pens, and the outputs' settings.
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePSAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Unit = SoVectorizeAction::DimensionUnit;
constexpr Unit INCH = SoVectorizeAction::UNIT_INCH;
constexpr Unit MM = SoVectorizeAction::UNIT_MILLIMETER;
constexpr Unit METER = SoVectorizeAction::UNIT_METER;

// The getters are called without a unit and answer in millimetres. A drawing of 190 x 277 at 10,
// 10 leaves the same 10 mm on the far sides of an A4 sheet: 10 + 190 + 10 = 210 and 10 + 277 + 10
// = 297.
TEST(VectorizeSettings, Defaults) {
  SoVectorizePSAction action;
  EXPECT_EQ(action.getDrawingDimensions(), SbVec2f(190, 277));
  EXPECT_EQ(action.getStartPosition(), SbVec2f(10, 10));
  EXPECT_EQ(action.getOrientation(), SoVectorizeAction::PORTRAIT);
  // Width and colour start from values that are not the defaults, so a getter that wrote nothing
  // through its pointers would fail the checks below.
  float width = -1;
  SbColor color(1, 1, 1);
  action.getBorder(&width, &color);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(color, SbColor(0, 0, 0));
  // getBorder has just made the colour black, which is also the expected background; white again,
  // it shows that getBackgroundColor writes it too.
  color.setValue(1, 1, 1);
  EXPECT_EQ(action.getBackgroundColor(&color), 0);
  EXPECT_EQ(color, SbColor(0, 0, 0));
  EXPECT_FLOAT_EQ(action.getNominalWidth(), 0.35f);
  EXPECT_EQ(action.getColorTranslationMethod(), 0);
  EXPECT_EQ(action.getLineEndStyle(), 0);
  EXPECT_EQ(action.getLineJoinsStyle(), 0);
  EXPECT_EQ(action.getMiterLimit(), 10);
  EXPECT_EQ(action.getPenNum(), 0);
  EXPECT_EQ(action.getColorPriority(), 1);
}

TEST(VectorizeSettings, ActionsOwnTheirOutputsWithTheirDefaults) {
  SoVectorizePSAction ps;
  SoVectorizeCGMAction cgm;
  SoVectorizeHPGLAction hpgl;
  ASSERT_NE(ps.getOutput(), nullptr);
  ASSERT_NE(cgm.getOutput(), nullptr);
  ASSERT_NE(hpgl.getOutput(), nullptr);
  // getOutput gives the format's own class and getVectorOutput the base; both have to lead to one
  // object, or settings made through one would not be seen through the other.
  EXPECT_EQ(ps.getVectorOutput(), ps.getOutput());
  EXPECT_EQ(cgm.getVectorOutput(), cgm.getOutput());
  EXPECT_EQ(hpgl.getVectorOutput(), hpgl.getOutput());
  EXPECT_EQ(ps.getOutput()->coloredOutput, 1);
  EXPECT_EQ(cgm.getOutput()->binaryEncoding, 1);
  EXPECT_EQ(cgm.getOutput()->cgmVersion, 1);
  EXPECT_EQ(cgm.getOutput()->indexedColor, 0);
  EXPECT_FALSE(ps.getOutput()->isOpen());
  EXPECT_FALSE(ps.getOutput()->hadError());
  EXPECT_STREQ(ps.getOutput()->getErrorMessage(), "");
  // Destroyed through the base, as the monitors do.
  std::unique_ptr<SoVectorizeAction> owned = std::make_unique<SoVectorizeHPGLAction>();
  EXPECT_NE(owned->getVectorOutput(), nullptr);
}

// One length stated twice, so that a test can set it in one unit and check what comes back in
// another.
struct UnitCase {
  const char* name;
  Unit unit;
  float value;        // in unit
  float millimetres;  // the same length
};

// The inch row is 8 * 25.4 = 203.2 mm and the metre row 0.3 * 1000 = 300 mm. The negative and zero
// rows show that lengths are converted without being clamped or refused.
const UnitCase unitCases[] = {
    {"inch", INCH, 8, 203.2f},
    {"millimetre", MM, 12.5f, 12.5f},
    {"metre", METER, 0.3f, 300},
    {"negativeInch", INCH, -1, -25.4f},
    {"zero", METER, 0, 0},
};

class LengthSettings : public testing::TestWithParam<UnitCase> {
protected:
  // Converts the expected millimetres into the unit that was read and compares there. The
  // tolerance has a fixed part and one that grows with the value, because the settings are floats:
  // 203.2 mm read in inches is 8, give or take 0.0001 + 0.000008.
  static void expectIn(float inUnit, float millimetres, Unit unit) {
    double scale = unit == INCH ? 25.4 : unit == METER ? 1000.0 : 1.0;
    EXPECT_NEAR(inUnit, millimetres / scale, 1e-4 + std::abs(millimetres / scale) * 1e-6);
  }
  // Reads one stored setting once per unit, so a setting made in inches is also checked in
  // millimetres and metres. The trace names the unit of a failing read.
  static void expectAllUnits(const std::function<float(Unit)>& get, float millimetres) {
    for (Unit u : {INCH, MM, METER}) {
      SCOPED_TRACE(testing::Message() << "read in unit " << u);
      expectIn(get(u), millimetres, u);
    }
  }
  SoVectorizeCGMAction action;
};

// The height is twice the width, so swapped components show up in the rows other than zero. The
// pair form is then called with the two exchanged, which makes the width change from c.value to 2
// * c.value and proves that the second call took effect.
TEST_P(LengthSettings, DrawingDimensionsInEveryUnit) {
  const UnitCase& c = GetParam();
  action.setDrawingDimensions(SbVec2f(c.value, 2 * c.value), c.unit);
  expectAllUnits([&](Unit u) { return action.getDrawingDimensions(u)[0]; }, c.millimetres);
  expectAllUnits([&](Unit u) { return action.getDrawingDimensions(u)[1]; }, 2 * c.millimetres);
  action.setDrawingDimensions(2 * c.value, c.value, c.unit);  // the float pair form
  expectAllUnits([&](Unit u) { return action.getDrawingDimensions(u)[0]; }, 2 * c.millimetres);
}

// Y gets the opposite sign of X, so a start position left of or below the origin has to survive
// the conversion as well.
TEST_P(LengthSettings, StartPositionInEveryUnit) {
  const UnitCase& c = GetParam();
  action.setStartPosition(SbVec2f(c.value, -c.value), c.unit);
  expectAllUnits([&](Unit u) { return action.getStartPosition(u)[0]; }, c.millimetres);
  expectAllUnits([&](Unit u) { return action.getStartPosition(u)[1]; }, -c.millimetres);
  action.setStartPosition(c.value, 0, c.unit);
  expectAllUnits([&](Unit u) { return action.getStartPosition(u)[0]; }, c.millimetres);
}

TEST_P(LengthSettings, NominalWidthInEveryUnit) {
  const UnitCase& c = GetParam();
  action.setNominalWidth(c.value, c.unit);
  expectAllUnits([&](Unit u) { return action.getNominalWidth(u); }, c.millimetres);
}

TEST_P(LengthSettings, PenWidthsInEveryUnit) {
  const UnitCase& c = GetParam();
  SbColor colors[2] = {SbColor(1, 0, 0), SbColor(0, 1, 0)};
  float widths[2] = {c.value, 3 * c.value};
  action.setPenDescription(2, colors, widths, c.unit);
  // The arrays below have room for two pens, so the test stops here when the count is another one.
  ASSERT_EQ(action.getPenNum(), 2);
  for (Unit u : {INCH, MM, METER}) {
    // Declared inside the loop, so that values from the read in the previous unit cannot satisfy
    // the checks.
    SbColor gotColors[2];
    float gotWidths[2];
    action.getPenDescription(gotColors, gotWidths, u);
    expectIn(gotWidths[0], c.millimetres, u);
    expectIn(gotWidths[1], 3 * c.millimetres, u);
    EXPECT_EQ(gotColors[1], SbColor(0, 1, 0));
  }
}

// GoogleTest builds the test names from these strings and takes only letters, digits and
// underscores, without duplicates; a new row needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(Table, LengthSettings, testing::ValuesIn(unitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VectorizeSettings, SettingsWithoutUnitStoreWhatTheyAreGiven) {
  SoVectorizeHPGLAction action;
  action.setOrientation(SoVectorizeAction::LANDSCAPE);
  EXPECT_EQ(action.getOrientation(), SoVectorizeAction::LANDSCAPE);
  // The border width is a plain number without a unit and is compared exactly, since it should
  // pass through no conversion.
  action.setBorder(2.5f, SbColor(0.1f, 0.2f, 0.3f));
  float width;
  SbColor color;
  action.getBorder(&width, &color);
  EXPECT_EQ(width, 2.5f);
  EXPECT_EQ(color, SbColor(0.1f, 0.2f, 0.3f));
  action.getBorder(nullptr, nullptr);  // either pointer may be null
  // Leaving the colour out means black, not the colour of the previous call; the check below would
  // otherwise still find 0.1, 0.2, 0.3. The negative width is stored as given.
  action.setBorder(-3);
  action.getBorder(&width, &color);
  EXPECT_EQ(width, -3);
  EXPECT_EQ(color, SbColor(0, 0, 0));
  action.setBackgroundColor(5, SbColor(0.5f, 0.5f, 0));
  // The index is the return value and the colour comes through the pointer, so a caller who wants
  // only the index may pass null.
  EXPECT_EQ(action.getBackgroundColor(nullptr), 5);
  action.getBackgroundColor(&color);
  EXPECT_EQ(color, SbColor(0.5f, 0.5f, 0));
  action.setMiterLimit(-2);
  EXPECT_EQ(action.getMiterLimit(), -2);
  // Enumerations arrive as ints cast by the callers and come back unchanged.
  action.setColorTranslationMethod(static_cast<SoVectorizeAction::ColorTranslationMethod>(2));
  // The casts here use the highest value each enumeration takes, the same numbers as in the last
  // column of enumerationCases; a higher one would be refused and the old setting read back.
  action.setLineEndStyle(static_cast<SoVectorizeAction::EndLineStyle>(3));
  action.setLineJoinsStyle(static_cast<SoVectorizeAction::JoinLineStyle>(4));
  EXPECT_EQ(action.getColorTranslationMethod(), 2);
  EXPECT_EQ(action.getLineEndStyle(), 3);
  EXPECT_EQ(action.getLineJoinsStyle(), 4);
  action.setColorPriority(0);
  EXPECT_EQ(action.getColorPriority(), 0);
  action.setColorPriority(7);
  EXPECT_EQ(action.getColorPriority(), 7);
}

// A setter given an int outside its enumeration, cast by an application
// that calls it directly, keeps the current setting; the getter reads back an
// enumerator (under UBSan, loading anything else stops the test). Each row
// sets its last enumerator first, so the check refuses no more than it must.
struct EnumerationCase {
  const char* name;
  int last;  // the last enumerator; 0..last are taken
  std::function<void(SoVectorizeAction&, int)> set;
  // A double holds both an enumerator and a float length exactly, so one table serves both kinds
  // of setter. For a unit row the length read back in millimetres stands in for the unit, which
  // has no getter of its own.
  std::function<double(const SoVectorizeAction&)> get;
};

// Reads the pen's width only when there is exactly one pen, because a single float is all the room
// it offers. The result -1 means that the pen was not set as the table's row sets it.
float penWidth(const SoVectorizeAction& a) {
  float width = -1;
  if (a.getPenNum() == 1) a.getPenDescription(nullptr, &width);
  return width;
}

// Setters with two forms have a row for each, as the unit could be checked in one and forgotten in
// the other. A new enumerator needs its row's last value raised, or the test will expect it to be
// refused.
const EnumerationCase enumerationCases[] = {
    {"Orientation", 1,
     [](SoVectorizeAction& a, int v) {
       a.setOrientation(static_cast<SoVectorizeAction::Orientation>(v));
     },
     [](const SoVectorizeAction& a) { return a.getOrientation(); }},
    {"ColorTranslationMethod", 2,
     [](SoVectorizeAction& a, int v) {
       a.setColorTranslationMethod(static_cast<SoVectorizeAction::ColorTranslationMethod>(v));
     },
     [](const SoVectorizeAction& a) { return a.getColorTranslationMethod(); }},
    {"LineEndStyle", 3,
     [](SoVectorizeAction& a, int v) {
       a.setLineEndStyle(static_cast<SoVectorizeAction::EndLineStyle>(v));
     },
     [](const SoVectorizeAction& a) { return a.getLineEndStyle(); }},
    {"LineJoinsStyle", 4,
     [](SoVectorizeAction& a, int v) {
       a.setLineJoinsStyle(static_cast<SoVectorizeAction::JoinLineStyle>(v));
     },
     [](const SoVectorizeAction& a) { return a.getLineJoinsStyle(); }},
    {"DrawingDimensionsUnit", 2,
     [](SoVectorizeAction& a, int v) { a.setDrawingDimensions(SbVec2f(0.1f, 0.2f), Unit(v)); },
     [](const SoVectorizeAction& a) { return a.getDrawingDimensions()[0]; }},
    {"DrawingDimensionsPairUnit", 2,
     [](SoVectorizeAction& a, int v) { a.setDrawingDimensions(0.3f, 0.2f, Unit(v)); },
     [](const SoVectorizeAction& a) { return a.getDrawingDimensions()[0]; }},
    {"StartPositionUnit", 2,
     [](SoVectorizeAction& a, int v) { a.setStartPosition(SbVec2f(0.01f, 0), Unit(v)); },
     [](const SoVectorizeAction& a) { return a.getStartPosition()[0]; }},
    {"StartPositionPairUnit", 2,
     [](SoVectorizeAction& a, int v) { a.setStartPosition(0.02f, 0, Unit(v)); },
     [](const SoVectorizeAction& a) { return a.getStartPosition()[0]; }},
    {"NominalWidthUnit", 2,
     [](SoVectorizeAction& a, int v) { a.setNominalWidth(0.0005f, Unit(v)); },
     [](const SoVectorizeAction& a) { return a.getNominalWidth(); }},
    {"PenDescriptionUnit", 2,
     [](SoVectorizeAction& a, int v) {
       // Colour and width end with this lambda while penWidth reads the pen later, so the row also
       // relies on the action keeping copies.
       const SbColor colour(1, 0, 0);
       const float width = 0.0007f;
       a.setPenDescription(1, &colour, &width, Unit(v));
     },
     penWidth},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages instead
// of the bytes of its std::function members.
void PrintTo(const EnumerationCase& c, std::ostream* out) { *out << c.name; }

class EnumerationSetters : public testing::TestWithParam<EnumerationCase> {};

// Runs a row against the three action classes, with a new action for each, so that a setter
// overridden in one of them would be covered too.
TEST_P(EnumerationSetters, RefuseValuesOutsideTheEnumeration) {
  const EnumerationCase& c = GetParam();
  // The plus turns each lambda into a plain function pointer. Without it the three would have
  // different types and the braced list could not be deduced.
  for (auto make : {+[]() -> std::unique_ptr<SoVectorizeAction> {
                      return std::make_unique<SoVectorizePSAction>();
                    },
                    +[]() -> std::unique_ptr<SoVectorizeAction> {
                      return std::make_unique<SoVectorizeCGMAction>();
                    },
                    +[]() -> std::unique_ptr<SoVectorizeAction> {
                      return std::make_unique<SoVectorizeHPGLAction>();
                    }}) {
    std::unique_ptr<SoVectorizeAction> action = make();
    c.set(*action, c.last);
    // Read back rather than taken from c.last, because the unit rows give a length here and not
    // the enumerator.
    const double kept = c.get(*action);
    // The two nearest values outside the range come first, then 255 and the limits of int. For
    // Orientation, whose last is 1, the nearest are -1 and 2. Nothing is set again in between, so
    // one accepted value also fails the rows after it.
    for (int bad : {-1, c.last + 1, 255, std::numeric_limits<int>::max(),
                    std::numeric_limits<int>::min()}) {
      SCOPED_TRACE(testing::Message() << "value " << bad);
      c.set(*action, bad);
      EXPECT_EQ(c.get(*action), kept);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EnumerationSetters, testing::ValuesIn(enumerationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The action is untouched, so the expected numbers are the defaults in millimetres. The unit 3 is
// the first past the last enumerator, 2.
TEST(VectorizeSettings, GetterAskedForAnUnknownUnitAnswersInMillimetres) {
  SoVectorizePSAction action;
  for (int bad : {-1, 3, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(testing::Message() << "unit " << bad);
    EXPECT_EQ(action.getDrawingDimensions(Unit(bad)), SbVec2f(190, 277));
    EXPECT_EQ(action.getStartPosition(Unit(bad)), SbVec2f(10, 10));
    EXPECT_FLOAT_EQ(action.getNominalWidth(Unit(bad)), 0.35f);
  }
}

TEST(VectorizeSettings, PenDescriptionCountsAndMissingArrays) {
  SoVectorizePSAction action;
  SbColor colors[3] = {SbColor(1, 0, 0), SbColor(0, 1, 0), SbColor(0, 0, 1)};
  float widths[3] = {0.1f, 0.2f, 0.3f};
  action.setPenDescription(3, colors, widths);
  EXPECT_EQ(action.getPenNum(), 3);
  float got[3] = {};
  action.getPenDescription(nullptr, got);  // colours not wanted
  EXPECT_FLOAT_EQ(got[2], 0.3f);
  SbColor gotColors[3];
  action.getPenDescription(gotColors, nullptr);
  EXPECT_EQ(gotColors[0], SbColor(1, 0, 0));

  // gotColors[1] still holds green from the read above, so finding black proves that the missing
  // colours were filled in and written out.
  action.setPenDescription(2, nullptr, widths);  // no colours given: black
  action.getPenDescription(gotColors, got);
  EXPECT_EQ(gotColors[1], SbColor(0, 0, 0));
  EXPECT_FLOAT_EQ(got[1], 0.2f);

  // A count of zero removes the pens set before, and with nothing to read the arrays may be null.
  action.setPenDescription(0, nullptr, nullptr);
  EXPECT_EQ(action.getPenNum(), 0);
  // A negative count leaves no pens, even though arrays come with it.
  action.setPenDescription(-4, colors, widths);
  EXPECT_EQ(action.getPenNum(), 0);
  action.getPenDescription(nullptr, nullptr);
}

}  // namespace

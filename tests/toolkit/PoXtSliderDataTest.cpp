// Tests of the int and real sliders: values outside the range, setLimit, groove colours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "RecordingObserver.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"

namespace {

// A slider with a value already set (possibly outside its range), then a new range.
template <class T> struct LimitCase {
  // Printed by SCOPED_TRACE, so a failing row names itself in the output.
  const char* what;
  // The slider is built with its value at min and given this value afterwards, so it may lie
  // outside min and max.
  T min, max, value;     // the slider as set up: range, then setValue
  // These may be given in reverse order; wantMin and wantMax then hold the ordered pair.
  T newMin, newMax;      // the setLimit call
  T wantMin, wantMax, wantValue;
};

}  // namespace

TEST(PoXtSliderDataTest, IntSetValueKeepsAValueOutsideTheRange) {
  PoXtIntSliderData slider("Current Pen&Color :", 1, 4, 1);
  // The range is 1 to 4, so 9 lies above it and -3 below it. Both must read back unchanged, since
  // pulling a value into range is left to setLimit.
  slider.setValue(9);
  EXPECT_EQ(slider.getValue(), 9);
  slider.setValue(-3);
  EXPECT_EQ(slider.getValue(), -3);
}

TEST(PoXtSliderDataTest, IntSetLimitBringsTheValueWithinTheNewRange) {
  const LimitCase<int> cases[] = {
      {"inside stays", 1, 8, 3, 1, 4, 1, 4, 3},
      {"above goes to the top", 1, 8, 8, 1, 4, 1, 4, 4},
      {"below goes to the bottom", 1, 8, 1, 2, 5, 2, 5, 2},
      {"set outside before, same range", 1, 4, 9, 1, 4, 1, 4, 4},
      {"set below before", 1, 4, -2, 1, 4, 1, 4, 1},
      {"reversed limits are swapped", 1, 8, 6, 5, 2, 2, 5, 5},
      {"one-value range", 1, 8, 6, 3, 3, 3, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built at its minimum, so that the value under test arrives through setValue, which keeps it
    // even when it is out of range.
    PoXtIntSliderData slider("s", c.min, c.max, c.min);
    slider.setValue(c.value);
    // The limits are put in order before the value is fitted to them: with 5 and 2 the range
    // becomes 2 to 5, and the value 6 ends at 5. The call must also fit the value when the range
    // itself stays the same, as the rows starting from 9 and -2 show.
    slider.setLimit(c.newMin, c.newMax);
    EXPECT_EQ(slider.getMin(), c.wantMin);
    EXPECT_EQ(slider.getMax(), c.wantMax);
    EXPECT_EQ(slider.getValue(), c.wantValue);
  }
}

TEST(PoXtSliderDataTest, RealSetLimitBringsTheValueWithinTheNewRange) {
  // The nominal width shows a value first and sets the range after it.
  const LimitCase<float> cases[] = {
      {"inside stays", 0, 1, 0.35f, 0, 10, 0, 10, 0.35f},
      {"set above before", 0, 1, 25.4f, 0, 10, 0, 10, 10},
      {"set below before", 0, 1, -1.5f, 0, 10, 0, 10, 0},
      {"range shrinks under it", 0, 10, 7.5f, 0, 2.5f, 0, 2.5f, 2.5f},
      {"reversed limits are swapped", 0, 1, 0.5f, 1, 0.25f, 0.25f, 1, 0.5f},
      {"reversed, value above", 0, 1, 3, 1, 0.25f, 0.25f, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PoXtRealSliderData slider("Nominal width :", c.min, c.max, c.min);
    slider.setValue(c.value);
    EXPECT_FLOAT_EQ(slider.getValue(), c.value) << "kept until the next setLimit";
    // The value is fitted to the new range alone. With 25.4 held over a range of 0 to 1, the
    // limits 0 and 10 give 10; fitting it to the old range first would have given 1.
    slider.setLimit(c.newMin, c.newMax);
    EXPECT_FLOAT_EQ(slider.getMin(), c.wantMin);
    EXPECT_FLOAT_EQ(slider.getMax(), c.wantMax);
    EXPECT_FLOAT_EQ(slider.getValue(), c.wantValue);
  }
}

TEST(PoXtSliderDataTest, RealSliderRefusesNonNumbers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  PoXtRealSliderData slider("Miter limit :", 0, 20, 10);
  // Both calls must leave the 10 from the constructor in place.
  slider.setValue(nan);
  slider.setValue(inf);
  EXPECT_FLOAT_EQ(slider.getValue(), 10);
  // One bad limit refuses the whole call. If the good half were taken, the maximum would become 5
  // and pull the value from 10 down to 5, which the checks below would catch.
  slider.setLimit(nan, 5);
  slider.setLimit(0, inf);
  EXPECT_FLOAT_EQ(slider.getMin(), 0);
  EXPECT_FLOAT_EQ(slider.getMax(), 20);
  EXPECT_FLOAT_EQ(slider.getValue(), 10);
}

TEST(PoXtSliderDataTest, ARangeGivenReversedIsSwapped) {
  // The constructor orders its limits just as setLimit does: 9 and 2 give the range 2 to 9.
  PoXtIntSliderData intSlider("i", 9, 2, 5);
  EXPECT_EQ(intSlider.getMin(), 2);
  EXPECT_EQ(intSlider.getMax(), 9);
  PoXtRealSliderData realSlider("r", 1, 0, 0.5f);
  EXPECT_FLOAT_EQ(realSlider.getMin(), 0);
  EXPECT_FLOAT_EQ(realSlider.getMax(), 1);
}

TEST(PoXtSliderDataTest, AppearanceStoresTwoColoursOrARun) {
  PoXtRealSliderData slider("R :", 0, 1, 0);
  slider.setAppearance(PoXtColor{0, 0, 0}, PoXtColor{1, 0, 0});
  // A fatal check, because the next line indexes the list and would read past the end of a shorter
  // one.
  ASSERT_EQ(slider.getAppearanceColors().size(), 2u);
  EXPECT_FLOAT_EQ(slider.getAppearanceColors()[1].r, 1);

  const PoXtColor hues[7] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
                             {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  slider.setAppearance(7, hues, 1);
  ASSERT_EQ(slider.getAppearanceColors().size(), 7u);
  EXPECT_FLOAT_EQ(slider.getAppearanceColors()[4].b, 1);
  EXPECT_EQ(slider.getAppearanceSpread(), 1);

  slider.setAppearance(0, hues, 1);
  EXPECT_TRUE(slider.getAppearanceColors().empty());
  // Filled again first, so that the empty list below proves that the null array cleared it and is
  // not left over from the zero count.
  slider.setAppearance(7, hues, 1);
  slider.setAppearance(3, nullptr, 1);
  EXPECT_TRUE(slider.getAppearanceColors().empty());
}

TEST(PoXtSliderDataTest, HeldSliderReportsWhatChangesItsLook) {
  PoXtDialog dialog;
  PoXtIntSliderData intSlider("Current Pen&Color :", 1, 4, 2);
  PoXtRealSliderData realSlider("H :", 0, 1, 0.5f);
  const PoXtElementData* both[] = {&intSlider, &realSlider};
  // The dialog keeps copies, so the changes below must go to the elements fetched back from it;
  // changing the local sliders would not reach the observer.
  dialog.insertNValues(0, 2, both);
  auto* heldInt = static_cast<PoXtIntSliderData*>(dialog.get1Value(0));
  auto* heldReal = static_cast<PoXtRealSliderData*>(dialog.get1Value(1));
  RecordingObserver observer;
  // Watching begins after the insertion, which therefore leaves no line in the record.
  observer.watch(&dialog);

  heldInt->setValue(2);     // same value: may stay silent
  heldInt->setLimit(1, 4);  // same range, value inside: nothing changes
  EXPECT_TRUE(observer.take().empty());
  // The range shrinks and the value drops from 2 to 1, yet this is reported as a single change.
  heldInt->setLimit(1, 1);  // range and value change
  heldReal->setValue(0.75f);
  heldReal->setAppearance(PoXtColor{0, 0, 0}, PoXtColor{0, 1, 0});
  // The same colours a second time add no line: the five calls since the last take give four
  // reports.
  heldReal->setAppearance(PoXtColor{0, 0, 0}, PoXtColor{0, 1, 0});
  heldReal->setLabel("S :");
  EXPECT_EQ(observer.take(),
            (std::vector<std::string>{"changed 0", "changed 1", "changed 1", "changed 1"}));
  EXPECT_EQ(heldInt->getValue(), 1);
}

// Tests of getOffsetBit: the bit numbers that the item dispatch relies on.
#include <gtest/gtest.h>

#include "toolkit/menuColumn.h"

TEST(getOffsetBitTest, NumbersTheLowestSetBit) {
  struct Case {
    unsigned long value;
    int bit;
  };
  const Case cases[] = {
      {0, -1},              // no bit at all
      {0x1, 0},             // the first base item
      {0x8000, 15},         // the pen description item
      {0x10000, 16},        // the last base item
      {0x4000000, 26},      // the highest item bit
      {0x08000000, 27},     // an ID type bit on its own
      {0x6, 1},             // more than one bit: the lowest
      {0x80000000ul, 31},   // the top bit of a 32-bit mask
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(getOffsetBit(c.value), c.bit);
  }
}

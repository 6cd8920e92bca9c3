// Tests of the small value types SbVec2f and SbString.
#include "scene/SbString.h"
#include "scene/SbVec2f.h"

#include <gtest/gtest.h>

namespace {

TEST(SbVec2f, StoresAndCompares) {
  SbVec2f v(3, -4);
  float x, y;
  v.getValue(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -4);
  v[0] = 5;
  EXPECT_EQ(v, SbVec2f(5, -4));
  EXPECT_NE(v, SbVec2f(5, 4));
  // The result of setValue is the vector with its new value, so the call can be used within an
  // expression.
  EXPECT_EQ(SbVec2f().setValue(1, 2), SbVec2f(1, 2));
  EXPECT_EQ(SbVec2f(), SbVec2f(0, 0));
}

TEST(SbString, CopiesTextAndComparesWithCharPointers) {
  char buffer[] = "abc";
  SbString s(buffer);
  buffer[0] = 'x';  // the string holds its own copy
  EXPECT_STREQ(s.getString(), "abc");
  EXPECT_EQ(s.getLength(), 3);
  EXPECT_TRUE(s == "abc");
  EXPECT_TRUE(s != "abd");
  EXPECT_EQ(s, SbString("abc"));
  // A null pointer makes an empty string: getString still gives readable text, the length is 0,
  // and the string equals both null and a default-constructed one.
  SbString empty(nullptr);
  EXPECT_STREQ(empty.getString(), "");
  EXPECT_EQ(empty.getLength(), 0);
  EXPECT_TRUE(empty == nullptr);
  EXPECT_EQ(empty, SbString());
}

}  // namespace

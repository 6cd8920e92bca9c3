// QtTestEnvironment: the one Qt application of a test program, on the offscreen platform.
#pragma once

// Made before the first test and gone after the last. The process plays a
// user with a decimal-comma locale (de_DE.UTF-8) when that locale is
// installed, so every test also shows that the numbers stay in "C".
class QtTestEnvironment {
public:
  // True when the application started under the comma locale.
  static bool underCommaLocale();
};

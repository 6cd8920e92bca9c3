// NumberText: numbers written and read the same under every locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class NumberText {
public:
  // The shortest text that reads back as the same float ("203.2", "0.35", "10").
  static std::string format(float value);
  // A finite number in plain decimal or exponent form, the whole text (blanks
  // around allowed); nothing otherwise.
  static std::optional<double> parse(std::string_view text);
};

// NumberText: std::to_chars and std::from_chars, which ignore the locale.
#include "NumberText.h"

#include <charconv>
#include <cmath>

#include "LabelText.h"

// Converts numbers to text and back without the locale; parsing trims blanks and then accepts the
// rest only as a whole.
std::string NumberText::format(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> NumberText::parse(std::string_view text) {
  std::string trimmed = LabelText::trim(text);
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  if (begin != end && *begin == '+') {  // from_chars takes no '+'
    ++begin;
    // Without this test "+-5" would pass as -5, since from_chars takes the minus itself.
    if (begin != end && *begin == '-') return std::nullopt;
  }
  double value = 0;
  auto result = std::from_chars(begin, end, value);
  // "5mm" stops short of the end, and "inf" parses but is not finite.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

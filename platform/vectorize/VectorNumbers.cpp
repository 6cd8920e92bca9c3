// VectorNumbers: formatting with std::to_chars, which no locale affects.
#include "vectorize/VectorNumbers.h"

#include <charconv>
#include <cmath>

namespace VectorNumbers {

// Formats with a fixed number of decimals first, then trims the text; NaN and infinities are
// written as 0.
void appendNumber(std::string& out, double value, int maxDecimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              maxDecimals);
  std::string text(buffer, result.ptr);
  // Only text with a point is trimmed, so 100 at 0 decimals keeps its zeros, while 2.500 becomes
  // 2.5 and 3.000 becomes 3.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative ends up here: -0.0004 at 3 decimals gives "-0.000", trimmed to "-0".
  if (text == "-0") text = "0";
  out += text;
}

void appendInt(std::string& out, long long value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string number(double value, int maxDecimals) {
  std::string text;
  appendNumber(text, value, maxDecimals);
  return text;
}

long long roundClamped(double value, long long low, long long high) {
  // NaN and infinities count as 0, moved to the nearer bound when 0 lies outside: [5, 10] gives 5.
  if (!std::isfinite(value)) return 0 < low ? low : (0 > high ? high : 0);
  double rounded = std::round(value);
  if (rounded < static_cast<double>(low)) return low;
  if (rounded > static_cast<double>(high)) return high;
  return static_cast<long long>(rounded);
}

}  // namespace VectorNumbers

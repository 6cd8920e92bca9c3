// readIntField and readFloatField: reading and showing the numbers of text fields.
#include "items/PoNumericField.h"

#include <charconv>
#include <cmath>
#include <string>

#include "toolkit/PoXtEditTextData.h"

namespace {

// Where "%d" and "%f" would start converting: after blanks and one '+'
// (from_chars takes '-' itself but not '+'). A '+' followed by '-' is no number.
const char* numberStart(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  if (*text == '+' && text[1] != '-') ++text;
  return text;
}

}  // namespace

void formatIntField(PoXtEditTextData* field, int value) {
  field->setString(std::to_string(value).c_str());
}

void formatFloatField(PoXtEditTextData* field, float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<double>(value),
                              std::chars_format::fixed, 6);
  *result.ptr = '\0';
  field->setString(buffer);
}

int readIntField(PoXtEditTextData* field, int& value) {
  const std::string text = field->getString();
  const char* start = numberStart(text.c_str());
  int number = 0;
  auto result = std::from_chars(start, text.c_str() + text.size(), number);
  if (result.ec != std::errc()) {
    formatIntField(field, value);
    return 0;
  }
  value = number;
  return 1;
}

namespace {

// A float as "%f" reads one: decimal, or hexadecimal after "0x".
std::from_chars_result readFloat(const char* start, const char* end, float& number) {
  const bool negative = *start == '-';
  const char* digits = start + (negative ? 1 : 0);
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    auto result = std::from_chars(digits + 2, end, number, std::chars_format::hex);
    if (result.ec == std::errc() && negative) number = -number;
    if (result.ec == std::errc::invalid_argument) {  // "0x" alone reads as 0
      number = negative ? -0.0f : 0.0f;
      return {digits + 1, std::errc()};
    }
    return result;
  }
  return std::from_chars(start, end, number, std::chars_format::general);
}

}  // namespace

int readFloatField(PoXtEditTextData* field, float& value) {
  const std::string text = field->getString();
  const char* start = numberStart(text.c_str());
  float number = 0;
  auto result = readFloat(start, text.c_str() + text.size(), number);
  if (result.ec != std::errc() || !std::isfinite(number)) {
    formatFloatField(field, value);
    return 0;
  }
  value = number;
  return 1;
}

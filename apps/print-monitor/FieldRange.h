// FieldRange: the numbers the monitor's range-checked text fields take, for telling a refusal.
#pragma once

#include <optional>
#include <string>

// A text field does not show its range the way a slider does; the fields
// that refuse a number beyond theirs are listed here so that the refusal
// can say what the field takes. The tests check both ends of each range
// against the monitor.
class FieldRange {
public:
  // "a whole number from 0 to 256" for a field labelled so, else nothing.
  static std::optional<std::string> of(const std::string& label);
};

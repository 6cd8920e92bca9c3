// FieldRange: one row per range-checked text field.
#include "FieldRange.h"

#include "LabelText.h"

namespace {

struct Row {
  const char* label;
  const char* takes;
};

// The pen window's count of pens (editors' maxPenCount).
constexpr Row rows[] = {
    {"Pen Number", "a whole number from 0 to 256"},
};

}  // namespace

std::optional<std::string> FieldRange::of(const std::string& label) {
  for (const Row& row : rows)
    if (LabelText::same(row.label, label)) return std::string(row.takes);
  return std::nullopt;
}

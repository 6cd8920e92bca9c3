// VectorPaperSize: the table of sheets, found by name or by size.
#include "vectorize/VectorPaperSize.h"

#include <cctype>
#include <cmath>
#include <iterator>

namespace {

constexpr double inch = 25.4;

// Each row is portrait, width first. Names must differ in more than case, since find() returns the
// first that fits.
const VectorPaperSize sheets[] = {
    {"A0", 841, 1189},
    {"A1", 594, 841},
    {"A2", 420, 594},
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"Letter", 8.5 * inch, 11 * inch},
    {"Legal", 8.5 * inch, 14 * inch},
    {"Tabloid", 11 * inch, 17 * inch},
};

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for a negative char other than EOF.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// The caller gets the static table itself, which lives as long as the program and is not to be
// freed.
const VectorPaperSize* VectorPaperSize::all(int* count) {
  *count = static_cast<int>(std::size(sheets));
  return sheets;
}

const VectorPaperSize* VectorPaperSize::find(std::string_view name) {
  // These spellings are swapped for the table's own name, so the search below needs no extra row.
  if (sameName(name, "ANSI B") || sameName(name, "ANSI-B") || sameName(name, "ANSIB"))
    name = "Tabloid";
  for (const VectorPaperSize& sheet : sheets)
    if (sameName(name, sheet.name)) return &sheet;
  return nullptr;
}

// Both sides must fit in the same orientation, each within 0.5 mm inclusive: 210.4 x 297 and 297 x
// 210 both give A4, 211 x 297 gives nullptr.
const VectorPaperSize* VectorPaperSize::match(double width, double height) {
  auto near = [](double a, double b) { return std::fabs(a - b) <= 0.5; };
  for (const VectorPaperSize& sheet : sheets)
    if ((near(width, sheet.width) && near(height, sheet.height)) ||
        (near(width, sheet.height) && near(height, sheet.width)))
      return &sheet;
  return nullptr;
}

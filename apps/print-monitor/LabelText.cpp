// LabelText: normalising and comparing names of dialog elements.
#include "LabelText.h"

#include <algorithm>
#include <vector>

#include "toolkit/PoXtElementData.h"

namespace {

// Reduces element names to a common form and measures how far two of them are apart. The key drops
// surrounding blanks and stars and trailing colons and lowers the letters; distance and isClose
// both take keys of their arguments first, so callers can pass raw text.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string LabelText::trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string LabelText::displayName(const PoXtElementData& element) {
  std::string label = trim(element.getShownName());
  // One colon goes, and the second trim takes the blank that stood before it: "Unit :" becomes
  // "Unit".
  if (!label.empty() && label.back() == ':') label = trim(label.substr(0, label.size() - 1));
  return label;
}

std::string LabelText::key(std::string_view text) {
  auto frame = [](char c) { return isBlank(c) || c == '*'; };
  while (!text.empty() && frame(text.front())) text.remove_prefix(1);
  while (!text.empty() && (frame(text.back()) || text.back() == ':')) text.remove_suffix(1);
  std::string lower(text);
  // Only A to Z are changed, so the result is the same under every locale and the bytes of UTF-8
  // letters stay whole.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return lower;
}

int LabelText::distance(std::string_view a, std::string_view b) {
  std::string x = key(a), y = key(b);
  std::vector<int> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= x.size(); ++i) {
    // One row serves the whole table: diagonal saves the previous row's value at j - 1, which
    // row[j - 1] no longer holds.
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= y.size(); ++j) {
      int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

// Close: a few typing slips away, or one name contained in the other.
bool LabelText::isClose(std::string_view typed, std::string_view name) {
  std::string t = key(typed), n = key(name);
  if (t.empty() || n.empty()) return false;
  if (n.find(t) != std::string::npos || t.find(n) != std::string::npos) return true;
  // A typed key of 12 characters may differ by 4 edits, one of 5 by 2.
  int allowed = std::max(2, static_cast<int>(t.size()) / 3);
  return distance(t, n) <= allowed;
}

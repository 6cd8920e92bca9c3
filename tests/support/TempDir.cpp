// TempDir: a fresh directory for one test.
#include "support/TempDir.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Makes a uniquely named directory under the system's temporary path and removes it with the
// object. mkdtemp replaces the X's inside pattern itself, so pattern holds the real name
// afterwards; a failed removal is ignored and does not throw out of the destructor.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pm-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  dir = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

std::string TempDir::listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // The directory iterator promises no order; sorting gives files b and a as "a b" each time.
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

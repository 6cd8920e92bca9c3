// TempFolder: a new folder of a test's own under the system's temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace scenetest {

// prefix-XXXXXX made unique; empty when it cannot be made.
inline std::filesystem::path makeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace scenetest

// TempDir: a fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return dir; }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  // The names of the entries in the directory, sorted.
  std::string listing() const;

private:
  std::filesystem::path dir;
};

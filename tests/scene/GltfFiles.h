// GltfFiles: the bytes of the model files the scene tests write: little-endian values, and a binary glTF around its JSON and data.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace scenetest {

// values appended to bytes as they lie in memory (little-endian here).
template <typename T>
void append(std::string& bytes, std::initializer_list<T> values) {
  for (T v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A binary glTF file: its JSON chunk and, when bin is not empty, its binary
// chunk, each padded to four bytes (the JSON with spaces, the data with
// zeros) as the format asks.
inline std::string glbOf(std::string json, std::string bin = "") {
  while (json.size() % 4) json += ' ';
  while (bin.size() % 4) bin += '\0';
  const std::size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
  std::string glb = "glTF";
  append<std::uint32_t>(glb, {2, std::uint32_t(total), std::uint32_t(json.size()), 0x4E4F534Au});
  glb += json;
  if (!bin.empty()) {
    append<std::uint32_t>(glb, {std::uint32_t(bin.size()), 0x004E4942u});
    glb += bin;
  }
  return glb;
}

}  // namespace scenetest

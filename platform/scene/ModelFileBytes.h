// ModelFileBytes: what a model file's name and bytes say, read alike by the checks and the readers.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ModelFileBytes {

// A binary glTF's chunk types: its JSON, then its binary buffer.
constexpr std::uint32_t glbJsonChunk = 0x4E4F534Au;    // "JSON"
constexpr std::uint32_t glbBinaryChunk = 0x004E4942u;  // "BIN\0"

inline std::uint32_t littleEndian32(const unsigned char* bytes) {
  return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
         std::uint32_t(bytes[3]) << 24;
}

// The file name's extension in lower case, with its dot: ".gltf".
inline std::string extensionOf(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace ModelFileBytes

// VectorHashing: the bits of a coordinate as one number and a 64-bit mix, for keys of points that must be equal exactly when the points are.
#pragma once

#include <cstdint>
#include <cstring>

namespace VectorHashing {

// A float's bits, -0 taken as 0 (they are one place).
inline std::uint32_t bitsOf(float value) {
  if (value == 0) value = 0;
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Every bit of h spread over all 64 (the finaliser of MurmurHash3).
inline std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace VectorHashing

// SbVec3f: a point or direction in 3D, three floats.
#pragma once

#include <cmath>

// Holds three floats, zero by default, with arithmetic that returns new vectors and leaves its
// operands alone. Only setValue, normalize and the writable index change a vector in place.
// Indexes are not checked and must be 0 to 2.
class SbVec3f {
public:
  constexpr SbVec3f() = default;
  constexpr SbVec3f(float x, float y, float z) : v{x, y, z} {}

  constexpr float operator[](int i) const { return v[i]; }
  constexpr float& operator[](int i) { return v[i]; }
  void setValue(float x, float y, float z) { v[0] = x, v[1] = y, v[2] = z; }
  const float* getValue() const { return v; }

  constexpr SbVec3f operator+(const SbVec3f& o) const { return {v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2]}; }
  constexpr SbVec3f operator-(const SbVec3f& o) const { return {v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2]}; }
  constexpr SbVec3f operator-() const { return {-v[0], -v[1], -v[2]}; }
  constexpr SbVec3f operator*(float s) const { return {v[0] * s, v[1] * s, v[2] * s}; }
  constexpr float dot(const SbVec3f& o) const { return v[0] * o.v[0] + v[1] * o.v[1] + v[2] * o.v[2]; }
  // Order matters: x cross y is z, while y cross x is -z.
  constexpr SbVec3f cross(const SbVec3f& o) const {
    return {v[1] * o.v[2] - v[2] * o.v[1], v[2] * o.v[0] - v[0] * o.v[2], v[0] * o.v[1] - v[1] * o.v[0]};
  }
  float length() const { return std::sqrt(dot(*this)); }
  // Makes the vector one long and returns its former length; a zero vector stays.
  float normalize() {
    // Kept before scaling so the old length can be returned: (3, 0, 4) becomes about (0.6, 0, 0.8)
    // and gives 5.
    float l = length();
    if (l > 0) *this = *this * (1 / l);
    return l;
  }
  // Compares exactly, so rounding differences make vectors unequal.
  constexpr bool operator==(const SbVec3f& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2]; }
  constexpr bool operator!=(const SbVec3f& o) const { return !(*this == o); }

private:
  float v[3] = {0, 0, 0};
};

// SbVec2f: a pair of floats (x, y), such as a drawing size or a start position.
#pragma once

class SbVec2f {
public:
  SbVec2f() : vec{0, 0} {}
  SbVec2f(float x, float y) : vec{x, y} {}

  float operator[](int i) const { return vec[i]; }
  float& operator[](int i) { return vec[i]; }

  SbVec2f& setValue(float x, float y) {
    vec[0] = x;
    vec[1] = y;
    return *this;
  }
  void getValue(float& x, float& y) const {
    x = vec[0];
    y = vec[1];
  }
  const float* getValue() const { return vec; }

  bool operator==(const SbVec2f& other) const {
    return vec[0] == other.vec[0] && vec[1] == other.vec[1];
  }
  bool operator!=(const SbVec2f& other) const { return !(*this == other); }

private:
  float vec[2];
};

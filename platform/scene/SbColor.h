// SbColor: an RGB colour of three floats in 0..1, with conversion to and from HSV.
#pragma once

class SbColor {
public:
  SbColor();
  SbColor(float r, float g, float b);

  float operator[](int i) const { return rgb[i]; }
  float& operator[](int i) { return rgb[i]; }

  SbColor& setValue(float r, float g, float b);
  const float* getValue() const { return rgb; }
  void getValue(float& r, float& g, float& b) const;

  // Hue, saturation and value each run 0..1; a hue of 1 is the same as 0 and
  // hues outside 0..1 wrap around; saturation and value are clamped to 0..1.
  SbColor& setHSVValue(float h, float s, float v);
  // The hue of a grey (r = g = b) is 0, and so is its saturation.
  void getHSVValue(float& h, float& s, float& v) const;

  bool operator==(const SbColor& other) const;
  bool operator!=(const SbColor& other) const { return !(*this == other); }

private:
  float rgb[3];
};

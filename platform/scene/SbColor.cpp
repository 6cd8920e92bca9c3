// SbColor: RGB storage and the RGB/HSV conversions.
#include "scene/SbColor.h"

#include <algorithm>
#include <cmath>

// Stores three floats as given and converts them to and from hue, saturation and value on demand.
// Both conversions work in doubles and round to float at the end. Only the HSV setter limits its
// input; plain RGB values are kept unclamped.
SbColor::SbColor() : rgb{0, 0, 0} {}

SbColor::SbColor(float r, float g, float b) : rgb{r, g, b} {}

SbColor& SbColor::setValue(float r, float g, float b) {
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
  return *this;
}

void SbColor::getValue(float& r, float& g, float& b) const {
  r = rgb[0];
  g = rgb[1];
  b = rgb[2];
}

SbColor& SbColor::setHSVValue(float h, float s, float v) {
  s = std::clamp(s, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  double hue = std::isfinite(h) ? h - std::floor(h) : 0.0;  // wrap into [0, 1)
  double sector = hue * 6.0;
  int i = static_cast<int>(sector);
  if (i > 5) i = 5;  // guards against hue rounding up to exactly 1
  // The fraction f runs 0..1 within the sector; q falls from v to p while t rises from p to v. Hue
  // -0.25 wraps to 0.75, sector 4.5, so full saturation and value give (0.5, 0, 1).
  double f = sector - i;
  double p = v * (1.0 - s);
  double q = v * (1.0 - s * f);
  double t = v * (1.0 - s * (1.0 - f));
  double r = v, g = v, b = v;
  switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return setValue(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

void SbColor::getHSVValue(float& h, float& s, float& v) const {
  double r = rgb[0], g = rgb[1], b = rgb[2];
  double max = std::max({r, g, b});
  double min = std::min({r, g, b});
  double delta = max - min;
  v = static_cast<float>(max);
  // Leaves before either division can meet a zero divisor; v is already set, so a grey keeps its
  // brightness.
  if (max <= 0.0 || delta <= 0.0) {
    h = 0;
    s = 0;
    return;
  }
  s = static_cast<float>(delta / max);
  double hue;
  if (r == max)
    hue = (g - b) / delta;
  else if (g == max)
    hue = 2.0 + (b - r) / delta;
  else
    hue = 4.0 + (r - g) / delta;
  hue /= 6.0;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
  // 0.917.
  if (hue < 0) hue += 1.0;
  if (hue >= 1.0) hue -= 1.0;
  h = static_cast<float>(hue);
}

bool SbColor::operator==(const SbColor& other) const {
  return rgb[0] == other.rgb[0] && rgb[1] == other.rgb[1] && rgb[2] == other.rgb[2];
}

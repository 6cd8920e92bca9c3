// TestImages: small images for the model tests, encoded as PNG or JPEG through stb_image_write, and base64 for a file's data URIs.
#pragma once

#include "scene/SbColor.h"

#include <string>
#include <vector>

namespace scenetest {

// width x height texels, top row first; alphas, one a texel in 0..1, make
// the PNG one with alpha (none: without).
struct TestImage {
  int width, height;
  std::vector<SbColor> texels;
  std::vector<float> alphas = {};
};

std::string encodePng(const TestImage& image);
std::string encodeJpeg(const TestImage& image);  // at the best quality

// bytes in base64, as a data URI carries them.
std::string base64(const std::string& bytes);

}  // namespace scenetest

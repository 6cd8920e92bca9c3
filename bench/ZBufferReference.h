// ZBufferReference: an independent z-buffer picture of a scene's faces, rendered by Mesa's off-screen OpenGL.
#pragma once

#include "vectorize/VectorScene.h"

#include <cstdint>
#include <string>
#include <vector>

// An RGB picture, rows from the top.
struct BenchPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

namespace ZBufferReference {

// The scene's faces through its camera (which must be given) into a square
// picture of size x size on white, each face in one colour shaded by the
// same rule as the pipeline (diffuse, two-sided, the scene's lights or a
// headlight), computed here on its own, quantised to 8 bits. OpenGL does the
// projection, near/far clipping and the depth test. Returns "" or an error.
std::string render(const VectorScene& scene, int size, BenchPicture& picture);

// A part of the view: the fractions of its width and height (from the
// bottom-left corner) that the picture spans.
struct Window {
  double left = 0, bottom = 0, right = 1, top = 1;
};
// As above, the window of the view only, magnified into size x size pixels.
std::string render(const VectorScene& scene, int size, const Window& window,
                   BenchPicture& picture);

}  // namespace ZBufferReference

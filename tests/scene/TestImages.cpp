// TestImages: stb_image_write behind two functions that give the file's bytes.
#include "scene/TestImages.h"

#include <cmath>
#include <cstdint>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace scenetest {

namespace {

// Float texels become packed 8-bit RGB, or RGBA when the image has alphas, and stb_image_write
// encodes them through a callback that collects the file in a std::string. Those bytes can then go
// through base64. The texels must number width times height, with one alpha for each if there are
// alphas. Channels are scaled by 255 and rounded without clamping, so they have to lie in 0..1.
std::vector<unsigned char> bytesOf(const TestImage& image) {
  std::vector<unsigned char> rgb;
  for (const SbColor& c : image.texels)
    for (int k = 0; k < 3; ++k) rgb.push_back(static_cast<unsigned char>(std::lround(c[k] * 255)));
  return rgb;
}

// The encoder may deliver one file in several pieces, so each is appended; the explicit size keeps
// zero bytes inside the data.
void appendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

}  // namespace

std::string encodePng(const TestImage& image) {
  std::string out;
  const std::vector<unsigned char> rgb = bytesOf(image);
  if (image.alphas.empty()) {
    stbi_write_png_to_func(appendTo, &out, image.width, image.height, 3, rgb.data(), 3 * image.width);
    return out;
  }
  std::vector<unsigned char> rgba;
  for (std::size_t i = 0; i < image.texels.size(); ++i) {
    rgba.insert(rgba.end(), rgb.begin() + 3 * i, rgb.begin() + 3 * i + 3);
    rgba.push_back(static_cast<unsigned char>(std::lround(image.alphas[i] * 255)));
  }
  stbi_write_png_to_func(appendTo, &out, image.width, image.height, 4, rgba.data(), 4 * image.width);
  return out;
}

std::string encodeJpeg(const TestImage& image) {
  std::string out;
  const std::vector<unsigned char> rgb = bytesOf(image);
  stbi_write_jpg_to_func(appendTo, &out, image.width, image.height, 3, rgb.data(), 100);
  return out;
}

std::string base64(const std::string& bytes) {
  static const char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit digits: "M" (77) gives digits 19 and 16, hence
    // "TQ==". The cast to uint8_t stops bytes above 127 from being sign-extended into the other
    // digits.
    std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 2]);
    out += digits[n >> 18 & 63];
    out += digits[n >> 12 & 63];
    out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

}  // namespace scenetest

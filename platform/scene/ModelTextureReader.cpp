// ModelTextureReader: stb_image behind a confined file read.
#include "scene/ModelTextureReader.h"

#include "scene/ModelFileAccess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// stb_image's functions stay inside this file: Assimp carries its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fs = std::filesystem;

// Both ways in end here: readBeside passes on the bytes of the file it read, so its caller gets
// decode's reasons as well as its own. Each failure fills reason and returns null; on success
// reason is left as it was.
std::shared_ptr<const ModelTexture> ModelTextureReader::decode(const unsigned char* bytes,
                                                              std::size_t size,
                                                              std::string& reason) {
  // stb_image takes the length as an int, so a larger size has to be turned away before the cast
  // below. An empty buffer, whose pointer may be null, stops here too.
  if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    reason = size == 0 ? "the image is empty" : "the image is too large";
    return nullptr;
  }
  int width = 0, height = 0, channels = 0;
  // Four channels always: the texture keeps alpha only where some texel
  // is not wholly opaque.
  unsigned char* rgba =
      stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (!rgba) {
    reason = std::string("the image cannot be decoded (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  // ModelTexture copies the texels into its own floats while it is constructed, so the decoder's
  // buffer can be freed right after.
  auto texture = std::make_shared<const ModelTexture>(width, height, rgba, 4);
  stbi_image_free(rgba);
  return texture;
}

std::shared_ptr<const ModelTexture> ModelTextureReader::readBeside(const std::string& modelFileName,
                                                                  const std::string& reference,
                                                                  std::string& reason) {
  // Outside Windows a backslash is an ordinary character in a file name, so "maps\wood.png" would
  // name one file instead of wood.png in maps.
  std::string relative = reference;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  std::error_code error;
  // Made absolute first, because a bare "part.ply" has an empty parent path.
  const fs::path folder = fs::weakly_canonical(fs::absolute(modelFileName).parent_path(), error);
  if (error) {
    reason = "the model's folder cannot be resolved";
    return nullptr;
  }
  // Resolving ".." and links has to come before the comparison, which then sees where the path
  // really leads. An absolute reference replaces folder in the join and is judged by the same
  // test.
  const fs::path path = fs::weakly_canonical(folder / fs::path(relative), error);
  if (error || !ModelFileAccess::liesWithin(path, folder)) {
    reason = "refused: it lies outside the model's folder";
    return nullptr;
  }
  std::ifstream file(path, std::ios::binary);
  // Opening a directory can succeed on some systems, so the stream's state alone doesn't show that
  // there is a file to read.
  if (!fs::is_regular_file(path, error) || !file) {
    reason = "no such file";
    return nullptr;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  if (file.bad()) {
    reason = "the file cannot be read";
    return nullptr;
  }
  return decode(bytes.data(), bytes.size(), reason);
}

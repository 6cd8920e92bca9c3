// BenchModelFiles: per-face colours and the writers of the four model formats.
#include "BenchModelFiles.h"

#include "BenchScenes.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// A file written through one buffer; the first failure is kept.
class ModelFile {
public:
  // A failed open is only remembered. Later writes then drop their bytes, and close() reports the
  // error, so the writers need a single check at the end.
  explicit ModelFile(const std::string& path) : path(path), file(std::fopen(path.c_str(), "wb")) {
    if (!file) error = "cannot open " + path + ": " + std::strerror(errno);
  }
  // Closes the file only when close() was not reached. Bytes still in the buffer are not written
  // here.
  ~ModelFile() {
    if (file) std::fclose(file);
  }
  // Appends the value's bytes just as they lie in memory, so the argument's type decides the
  // field's width. Callers cast wherever the format fixes it.
  template <typename T>
  void binary(T value) {
    text(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
  }
  void text(std::string_view bytes) {
    buffer.append(bytes);
    // Small pieces collect until they pass 1 MiB, so fwrite is called rarely.
    if (buffer.size() > (1 << 20)) flush();
  }
  // to_chars gives the shortest text that reads back as the same float, with a decimal point under
  // every locale.
  void number(float value) {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text(std::string_view(digits, end - digits));
  }
  // The overload for counts and indices. A plain int would fit this one and the float one equally
  // well and not compile, so callers pass a std::size_t.
  void number(std::size_t value) {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text(std::string_view(digits, end - digits));
  }
  // Has to be called to learn whether the file was written. fclose can fail as well, when the last
  // bytes go out, and that is reported unless an earlier error is held. Clearing the pointer keeps
  // the destructor from closing the file twice.
  std::string close() {
    flush();
    if (file && std::fclose(file) != 0 && error.empty()) error = "cannot write " + path;
    file = nullptr;
    return error;
  }

private:
  void flush() {
    if (file && !buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size() &&
        error.empty())
      error = "cannot write " + path + ": " + std::strerror(errno);
    // Cleared even after a failure, so the buffer does not keep growing when the file cannot be
    // written.
    buffer.clear();
  }

  std::string path;
  std::FILE* file;
  std::string buffer;
  std::string error;
};

// Rounds a component to one of 32 levels: 0.5 gives 15.5, rounded to 16, and 1 gives 31. The clamp
// keeps values out of range from spilling into the neighbouring colour's bits.
int fiveBits(float component) {
  return std::clamp(static_cast<int>(std::lround(component * 31)), 0, 31);
}

std::string writeGltf(const VectorScene& scene, const std::string& path, bool doubleSided) {
  // The buffer: every corner's position, then its colour (float RGB), then
  // the indices 0, 1, 2, ... as exporters write them for unshared corners.
  const std::size_t corners = scene.triangles.size() * 3;
  // The binary file lies beside the JSON under the same stem, so glTF models in one directory need
  // different stems.
  std::string binPath = path.substr(0, path.rfind('.')) + ".bin";
  // The JSON names the file without its directory. With no slash in the path, rfind gives npos,
  // and adding 1 makes it 0, which keeps the whole name.
  std::string binName = binPath.substr(binPath.rfind('/') + 1);
  ModelFile bin(binPath);
  // The bounds start inside out, so the first corner replaces both. They go into the JSON, as glTF
  // requires minimum and maximum for positions.
  SbVec3f low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
  for (const VectorScene::Triangle& t : scene.triangles)
    for (const SbVec3f& p : t.points)
      for (int k = 0; k < 3; ++k) {
        bin.binary(p[k]);
        low[k] = std::min(low[k], p[k]);
        high[k] = std::max(high[k], p[k]);
      }
  // A face has one colour, which is repeated for its three corners because glTF attributes are
  // given per vertex.
  for (const VectorScene::Triangle& t : scene.triangles)
    for (int corner = 0; corner < 3; ++corner)
      for (int k = 0; k < 3; ++k) bin.binary(t.color[k]);
  for (std::size_t i = 0; i < corners; ++i) bin.binary(static_cast<std::uint32_t>(i));
  // Without its data the JSON would be of no use, so it is not begun.
  if (std::string error = bin.close(); !error.empty()) return error;

  // A position or a colour takes three 4-byte floats, an index 4 bytes. Two triangles have 6
  // corners: positions at 0, colours at 72, indices at 144, and 168 bytes in all. These sizes have
  // to match the loops above.
  const std::size_t vec3Bytes = corners * 12, indexBytes = corners * 4;
  ModelFile json(path);
  // The typed parameters of these two lambdas choose between the overloads of number.
  auto n = [&](std::size_t value) { json.number(value); };
  auto f = [&](float value) { json.number(value); };
  json.text(R"({"asset": {"version": "2.0", "generator": "whole-run-bench"}, "scene": 0,
 "scenes": [{"nodes": [0]}], "nodes": [{"name": "Solids", "mesh": 0}],
 "meshes": [{"name": "Solids", "primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}, "indices": 2)");
  // The reference to material 0 and the list that defines it are written under the same condition,
  // since one needs the other.
  if (doubleSided) json.text(R"(, "material": 0)");
  json.text("}]}],");
  if (doubleSided) json.text(R"( "materials": [{"name": "Both sides", "doubleSided": true}],)");
  json.text(R"(
 "buffers": [{"uri": ")");
  json.text(binName);
  json.text(R"(", "byteLength": )");
  n(2 * vec3Bytes + indexBytes);
  json.text("}],\n \"bufferViews\": [{\"buffer\": 0, \"byteOffset\": 0, \"byteLength\": ");
  n(vec3Bytes);
  json.text("}, {\"buffer\": 0, \"byteOffset\": ");
  n(vec3Bytes);
  json.text(", \"byteLength\": ");
  n(vec3Bytes);
  json.text("}, {\"buffer\": 0, \"byteOffset\": ");
  n(2 * vec3Bytes);
  json.text(", \"byteLength\": ");
  n(indexBytes);
  json.text("}],\n \"accessors\": [{\"bufferView\": 0, \"componentType\": 5126, \"count\": ");
  n(corners);
  json.text(", \"type\": \"VEC3\", \"min\": [");
  f(low[0]), json.text(", "), f(low[1]), json.text(", "), f(low[2]);
  json.text("], \"max\": [");
  f(high[0]), json.text(", "), f(high[1]), json.text(", "), f(high[2]);
  json.text("]},\n  {\"bufferView\": 1, \"componentType\": 5126, \"count\": ");
  n(corners);
  json.text(", \"type\": \"VEC3\"},\n  {\"bufferView\": 2, \"componentType\": 5125, \"count\": ");
  n(corners);
  json.text(", \"type\": \"SCALAR\"}]}\n");
  return json.close();
}

// The header fixes the counts, the types and the order of the data, so the loops below have to
// match it: all vertices first, then all faces.
std::string writePly(const VectorScene& scene, const std::string& path) {
  ModelFile file(path);
  file.text("ply\nformat binary_little_endian 1.0\nelement vertex ");
  file.number(scene.triangles.size() * 3);
  file.text("\nproperty float x\nproperty float y\nproperty float z\n"
            "property uchar red\nproperty uchar green\nproperty uchar blue\nelement face ");
  file.number(scene.triangles.size());
  file.text("\nproperty list uchar int vertex_indices\nend_header\n");
  for (const VectorScene::Triangle& t : scene.triangles)
    for (const SbVec3f& p : t.points) {
      file.binary(p[0]), file.binary(p[1]), file.binary(p[2]);
      // PLY colours are whole bytes here: 0.55 * 255 = 140.25 is stored as 140.
      for (int k = 0; k < 3; ++k)
        file.binary(static_cast<std::uint8_t>(std::lround(std::clamp(t.color[k], 0.0f, 1.0f) * 255)));
    }
  for (std::size_t i = 0; i < scene.triangles.size(); ++i) {
    // The list's length is one byte, then come three 32-bit indices, as the header's "uchar int"
    // says. Triangle 2 uses vertices 6, 7 and 8.
    file.binary(static_cast<std::uint8_t>(3));
    for (int corner = 0; corner < 3; ++corner) file.binary(static_cast<std::int32_t>(3 * i + corner));
  }
  return file.close();
}

// The colour follows the position on the vertex line, an extension that many OBJ readers accept.
std::string writeObj(const VectorScene& scene, const std::string& path) {
  ModelFile file(path);
  file.text("# each face with its own three vertices: x y z r g b\no Solids\n");
  for (const VectorScene::Triangle& t : scene.triangles)
    for (const SbVec3f& p : t.points) {
      file.text("v");
      for (int k = 0; k < 3; ++k) file.text(" "), file.number(p[k]);
      for (int k = 0; k < 3; ++k) file.text(" "), file.number(t.color[k]);
      file.text("\n");
    }
  for (std::size_t i = 0; i < scene.triangles.size(); ++i) {
    file.text("f");
    // OBJ counts vertices from 1, so the first face is "1 2 3" and the second "4 5 6".
    for (std::size_t corner = 1; corner <= 3; ++corner) file.text(" "), file.number(3 * i + corner);
    file.text("\n");
  }
  return file.close();
}

// An 80-byte header and a 32-bit count, then 50 bytes a face: twelve floats and a 16-bit colour. A
// pure red face stores 0xFC00, the flag bit and 31 in the red field.
std::string writeStl(const VectorScene& scene, const std::string& path) {
  ModelFile file(path);
  std::string header(80, ' ');
  // Replaces 28 characters with 28, so the header keeps the 80 bytes that the format demands.
  header.replace(0, 28, "binary STL, VisCAM colours  ");
  file.text(header);
  file.binary(static_cast<std::uint32_t>(scene.triangles.size()));
  for (const VectorScene::Triangle& t : scene.triangles) {
    // The cross product of two edges from the first corner, so the normal follows the order of the
    // corners.
    SbVec3f normal = (t.points[1] - t.points[0]).cross(t.points[2] - t.points[0]);
    normal.normalize();
    for (int k = 0; k < 3; ++k) file.binary(normal[k]);
    for (const SbVec3f& p : t.points)
      for (int k = 0; k < 3; ++k) file.binary(p[k]);
    // Bit 15: the face has a colour; red, green and blue 5 bits each from bit 10 down.
    file.binary(static_cast<std::uint16_t>(0x8000 | fiveBits(t.color[0]) << 10 |
                                           fiveBits(t.color[1]) << 5 | fiveBits(t.color[2])));
  }
  return file.close();
}

}  // namespace

namespace BenchModelFiles {

const char* name(Format format) {
  switch (format) {
    case GLTF: return "gltf";
    case GLTF_DOUBLE_SIDED: return "gltf-double-sided";
    case PLY: return "ply";
    case OBJ: return "obj";
    case STL: return "stl";
  }
  return "";
}

// Both glTF variants share an extension, so files written side by side need name() or something
// like it in their stem.
const char* extension(Format format) {
  switch (format) {
    case GLTF:
    case GLTF_DOUBLE_SIDED: return ".gltf";
    case PLY: return ".ply";
    case OBJ: return ".obj";
    case STL: return ".stl";
  }
  return "";
}

// Works on a copy, and the scene passed in stays as it was. The colour depends on the face's
// direction from the vertical axis and on its place in the list.
VectorScene faceColoured(const VectorScene& scene) {
  VectorScene coloured = scene;
  for (std::size_t i = 0; i < coloured.triangles.size(); ++i) {
    VectorScene::Triangle& t = coloured.triangles[i];
    // The sum of the corners, not their mean: atan2 needs only the direction, which a division by
    // 3 would not change.
    const SbVec3f centre = t.points[0] + t.points[1] + t.points[2];
    // Hue around the vertical axis, six sectors of full saturation.
    const float hue = static_cast<float>((std::atan2(centre[2], centre[0]) / (2 * M_PI) + 0.5) * 6);
    // At an angle of exactly pi the hue reaches 6, and the remainder brings it back to sector 0. A
    // face on the positive x axis has angle 0, hue 3 and the colour (0, 1, 1) before dimming.
    const int sector = static_cast<int>(hue) % 6;
    const float rise = hue - std::floor(hue);
    const float rgb[6][3] = {{1, rise, 0}, {1 - rise, 1, 0}, {0, 1, rise},
                             {0, 1 - rise, 1}, {rise, 0, 1}, {1, 0, 1 - rise}};
    // Neighbours in the benchmark's grids are one and two faces apart, or a
    // row apart: three levels of brightness tell them apart.
    const float brightness[3] = {1.0f, 0.55f, 0.8f};
    const float level = brightness[i % 3];
    // The colours are rounded to multiples of 1/31, so the five bits of an STL file hold exactly
    // what the other formats are given. At level 0.55 a full component becomes 0.595 * 31 = 18.4,
    // stored as 18/31, and an empty one becomes 3/31.
    for (int k = 0; k < 3; ++k)
      t.color[k] = static_cast<float>(fiveBits(0.1f + 0.9f * rgb[sector][k] * level)) / 31;
  }
  return coloured;
}

std::string write(const VectorScene& scene, Format format, const std::string& path) {
  switch (format) {
    case GLTF: return writeGltf(scene, path, false);
    case GLTF_DOUBLE_SIDED: return writeGltf(scene, path, true);
    case PLY: return writePly(scene, path);
    case OBJ: return writeObj(scene, path);
    case STL: return writeStl(scene, path);
  }
  // Reached only with a value outside the enumeration; callers get it as an ordinary error text.
  return "unknown format";
}

std::string writeTextured(const VectorScene& scene, Mapping mapping, int textureSize,
                          const std::string& path) {
  // The texture: 16 x 16 cells of hues, each with a dark rim a texel wide.
  const std::string pngPath = path.substr(0, path.rfind('.')) + "-texture.png";
  const std::string pngName = pngPath.substr(pngPath.rfind('/') + 1);
  std::vector<unsigned char> rgb;
  rgb.reserve(3 * static_cast<std::size_t>(textureSize) * textureSize);
  // At least one texel, so that a texture smaller than 16 does not divide by zero below.
  const int cell = std::max(1, textureSize / 16);
  for (int y = 0; y < textureSize; ++y)
    for (int x = 0; x < textureSize; ++x) {
      const bool rim = x % cell == 0 || y % cell == 0;
      // With a size that is a multiple of 16 the cells run from 0 to 15, and the three components
      // stay between 60 and 240.
      const int cx = x / cell, cy = y / cell;
      rgb.push_back(static_cast<unsigned char>(rim ? 30 : 60 + 12 * cx));
      rgb.push_back(static_cast<unsigned char>(rim ? 30 : 60 + 12 * cy));
      rgb.push_back(static_cast<unsigned char>(rim ? 30 : 240 - 6 * (cx + cy)));
    }
  // The last argument is the length of a row in bytes; rows follow each other without padding.
  if (!stbi_write_png(pngPath.c_str(), textureSize, textureSize, 3, rgb.data(), 3 * textureSize))
    return "cannot write " + pngPath;

  SbVec3f low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
  for (const VectorScene::Triangle& t : scene.triangles)
    for (const SbVec3f& p : t.points)
      for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
  // Needs the finished bounds, so it comes after the loop over all corners. FLAT lays the image
  // across x, while the other mapping wraps it around the vertical axis. Both use the height for
  // v.
  auto uvOf = [&](const SbVec3f& p, float& u, float& v) {
    // The lower limit avoids a division by zero when the scene has no extent in x or y.
    const float across = std::max(high[0] - low[0], 1e-6f), up = std::max(high[1] - low[1], 1e-6f);
    if (mapping == FLAT) {
      u = (p[0] - low[0]) / across;
    } else {
      u = static_cast<float>(std::atan2(p[2], p[0]) / (2 * M_PI) + 0.5);
    }
    v = 1 - (p[1] - low[1]) / up;  // glTF's v runs down the image
  };
  // All positions first, then all texture coordinates, both in the same corner order, because the
  // two are matched by position in their arrays. There are no indices: each three corners in a row
  // form a triangle.
  std::string buffer;
  auto put = [&](float value) { buffer.append(reinterpret_cast<const char*>(&value), sizeof value); };
  for (const VectorScene::Triangle& t : scene.triangles)
    for (const SbVec3f& p : t.points) put(p[0]), put(p[1]), put(p[2]);
  for (const VectorScene::Triangle& t : scene.triangles)
    for (const SbVec3f& p : t.points) {
      float u, v;
      uvOf(p, u, v);
      put(u), put(v);
    }
  const std::size_t corners = scene.triangles.size() * 3;
  const std::string binPath = path.substr(0, path.rfind('.')) + ".bin";
  const std::string binName = binPath.substr(binPath.rfind('/') + 1);
  ModelFile bin(binPath);
  bin.text(buffer);
  if (std::string error = bin.close(); !error.empty()) return error;

  ModelFile json(path);
  auto n = [&](std::size_t value) { json.number(value); };
  auto f = [&](float value) { json.number(value); };
  json.text(R"({"asset": {"version": "2.0", "generator": "whole-run-bench"}, "scene": 0,
 "scenes": [{"nodes": [0]}], "nodes": [{"name": "Textured", "mesh": 0}],
 "meshes": [{"name": "Textured", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "material": 0}]}],
 "materials": [{"name": "Picture", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
 "textures": [{"source": 0}], "images": [{"uri": ")");
  json.text(pngName);
  json.text(R"("}], "buffers": [{"uri": ")");
  json.text(binName);
  json.text(R"(", "byteLength": )");
  n(buffer.size());
  json.text("}],\n \"bufferViews\": [{\"buffer\": 0, \"byteOffset\": 0, \"byteLength\": ");
  // Positions take 12 bytes a corner and texture coordinates 8. Two triangles give 72 + 48 = 120
  // bytes, which is the buffer's size.
  n(corners * 12);
  json.text("}, {\"buffer\": 0, \"byteOffset\": ");
  n(corners * 12);
  json.text(", \"byteLength\": ");
  n(corners * 8);
  json.text("}],\n \"accessors\": [{\"bufferView\": 0, \"componentType\": 5126, \"count\": ");
  n(corners);
  json.text(", \"type\": \"VEC3\", \"min\": [");
  f(low[0]), json.text(", "), f(low[1]), json.text(", "), f(low[2]);
  json.text("], \"max\": [");
  f(high[0]), json.text(", "), f(high[1]), json.text(", "), f(high[2]);
  json.text("]},\n  {\"bufferView\": 1, \"componentType\": 5126, \"count\": ");
  n(corners);
  json.text(", \"type\": \"VEC2\"}]}\n");
  return json.close();
}

// Keeps everything else that the solids scene sets and replaces only its triangles, with a square
// from -1 to 1 in the plane z = 0. Two quads a side give cells of size 1 and 8 triangles.
VectorScene poster(int quads) {
  VectorScene scene = BenchScenes::solids(0);
  scene.triangles.clear();
  const float size = 2.0f / quads;
  for (int row = 0; row < quads; ++row)
    for (int column = 0; column < quads; ++column) {
      const float x = -1 + column * size, y = -1 + row * size;
      // The corners run anticlockwise seen from positive z. Both triangles start at a and share
      // the diagonal to c, so they face the same way and leave no gap.
      const SbVec3f a(x, y, 0), b(x + size, y, 0), c(x + size, y + size, 0), d(x, y + size, 0);
      VectorScene::Triangle t;
      t.color = SbColor(0.8f, 0.8f, 0.8f);
      t.points[0] = a, t.points[1] = b, t.points[2] = c;
      scene.triangles.push_back(t);
      t.points[0] = a, t.points[1] = c, t.points[2] = d;
      scene.triangles.push_back(t);
    }
  return scene;
}

}  // namespace BenchModelFiles

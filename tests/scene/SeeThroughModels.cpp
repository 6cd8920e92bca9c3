// SeeThroughModels: the glTF text with its buffer inside, built from the parts asked for.
#include "scene/SeeThroughModels.h"

#include "scene/TestImages.h"

#include <cstdint>
#include <initializer_list>

namespace scenetest {

namespace {

// Assembles a complete glTF text by joining strings: the geometry is gathered in one binary
// buffer, and that buffer and the optional PNG are embedded as base64 data URIs. Each block of
// corners, indices, colours or texture coordinates is packed into a scratch string with append,
// then given to the add lambda, which writes its view and accessor and returns the accessor's
// index. Those indices go into the mesh text, so a block must be added before the text that refers
// to it. The buffer's length and contents are written in the final return, after the last block is
// in.
template <typename T>
void append(std::string& bytes, std::initializer_list<T> values) {
  // Takes the bytes as they lie in memory, so T must agree with the accessor's componentType, and
  // the host must be little-endian as glTF buffers are.
  for (T v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Fixed notation with six decimals: 0.5 becomes 0.500000.
std::string number(float x) { return std::to_string(x); }

}  // namespace

std::string seeThroughGltf(const SeeThroughQuad& quad, bool behind) {
  std::string buffer, views, accessors;
  int parts = 0;
  // Each part's view and accessor; parts are multiples of 4 bytes long.
  auto add = [&](const std::string& part, const std::string& accessor) {
    if (!views.empty()) views += ",\n";
    if (!accessors.empty()) accessors += ",\n";
    // A part gets one view and one accessor, so a single number names both: the red corners are 0,
    // the indices 1.
    const int index = parts++;
    // The offset is the buffer's size before this part, so the part is appended only afterwards.
    views += R"({"buffer": 0, "byteOffset": )" + std::to_string(buffer.size()) +
             R"(, "byteLength": )" + std::to_string(part.size()) + "}";
    accessors += R"({"bufferView": )" + std::to_string(index) + ", " + accessor + "}";
    buffer += part;
    return index;
  };
  std::string part;
  append<float>(part, {-0.1f, -0.5f, 0.5f, 0.9f, -0.5f, 0.5f, 0.9f, 0.5f, 0.5f, -0.1f, 0.5f, 0.5f});
  // glTF requires min and max on a POSITION accessor; they must follow any change to the corners.
  const int redCorners = add(part, R"("componentType": 5126, "count": 4, "type": "VEC3",
   "min": [-0.1, -0.5, 0.5], "max": [0.9, 0.5, 0.5])");
  part.clear();
  append<uint16_t>(part, {0, 1, 2, 0, 2, 3});
  part.append(2, '\0');
  const int indices = add(part, R"("componentType": 5123, "count": 6, "type": "SCALAR")");
  std::string attributes = R"("POSITION": )" + std::to_string(redCorners);
  if (!quad.vertexAlphas.empty() || quad.vertexRgb) {
    part.clear();
    for (int v = 0; v < 4; ++v) {
      append<float>(part, {1, 0, 0});
      // Without vertexRgb, vertexAlphas must hold four values; with it, they are ignored.
      if (!quad.vertexRgb) append<float>(part, {quad.vertexAlphas[v]});
    }
    attributes += R"(, "COLOR_0": )" +
                  std::to_string(add(part, std::string(R"("componentType": 5126, "count": 4, "type": )") +
                                               (quad.vertexRgb ? "\"VEC3\"" : "\"VEC4\"")));
  }
  std::string texture, images;
  if (!quad.png.empty()) {
    part.clear();
    // Texture v runs downwards in glTF, so the lower left corner takes (0, 1) and the image stands
    // upright.
    append<float>(part, {0, 1, 1, 1, 1, 0, 0, 0});
    attributes += R"(, "TEXCOORD_0": )" +
                  std::to_string(add(part, R"("componentType": 5126, "count": 4, "type": "VEC2")"));
    texture = R"(, "baseColorTexture": {"index": 0})";
    images = R"(,
 "textures": [{"source": 0}],
 "images": [{"uri": "data:image/png;base64,)" + base64(quad.png) + R"("}])";
  }
  std::string meshes = R"({"name": "SeeThrough", "primitives": [{"attributes": {)" + attributes +
                       R"(}, "indices": )" + std::to_string(indices) + R"(, "material": 0}]})";
  std::string nodes = R"({"name": "SeeThrough", "mesh": 0})", roots = "0";
  if (behind) {
    part.clear();
    append<float>(part, {-0.9f, -0.5f, 0, 0.1f, -0.5f, 0, 0.1f, 0.5f, 0, -0.9f, 0.5f, 0});
    const int blueCorners = add(part, R"("componentType": 5126, "count": 4, "type": "VEC3",
   "min": [-0.9, -0.5, 0], "max": [0.1, 0.5, 0])");
    // Indices count from a primitive's own corners, so both quads share one index accessor.
    meshes += R"(,
  {"name": "Opaque", "primitives": [{"attributes": {"POSITION": )" + std::to_string(blueCorners) +
              R"(}, "indices": )" + std::to_string(indices) + R"(, "material": 1}]})";
    nodes += R"(, {"name": "Opaque", "mesh": 1})";
    roots += ", 1";
  }
  const std::string cutoff =
      quad.cutoff >= 0 ? R"(, "alphaCutoff": )" + number(quad.cutoff) : std::string();
  return R"({"asset": {"version": "2.0"}, "scene": 0,
 "extensionsUsed": ["KHR_materials_unlit"],
 "scenes": [{"nodes": [)" + roots + R"(]}],
 "nodes": [)" + nodes + R"(],
 "meshes": [)" + meshes + R"(],
 "materials": [
  {"name": "Glass", "alphaMode": ")" + quad.alphaMode + "\"" + cutoff +
         R"(, "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, )" + number(quad.opacity) +
         "]" + texture + R"(}, "extensions": {"KHR_materials_unlit": {}}},
  {"name": "Blue", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]},
   "extensions": {"KHR_materials_unlit": {}}}])" + images + R"(,
 "buffers": [{"byteLength": )" + std::to_string(buffer.size()) +
         R"(, "uri": "data:application/octet-stream;base64,)" + base64(buffer) + R"("}],
 "bufferViews": [)" + views + R"(],
 "accessors": [)" + accessors + "]}";
}

}  // namespace scenetest

// ModelGltfReader: a plain glTF 2.0 file, text or binary, read straight into scene nodes.
#include "scene/ModelGltfReader.h"

#include "scene/ModelFileAccess.h"
#include "scene/ModelFileBytes.h"
#include "scene/ModelJson.h"
#include "scene/ModelMappedFile.h"
#include "scene/ModelMeshShapes.h"
#include "scene/ModelPlainRead.h"
#include "scene/SbMatrix.h"
#include "scene/SoMaterial.h"
#include "scene/SoMatrixTransform.h"
#include "scene/SoSeparator.h"
#include "scene/SoShapeHints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace fs = std::filesystem;

namespace {

using ModelFileBytes::littleEndian32;

// Whether value is an object whose every key is one of keys.
bool hasOnly(const ModelJson& value, std::initializer_list<std::string_view> keys) {
  // The gate used throughout this reader: a key that is not listed makes the load fail, so a
  // feature that this code does not draw is never dropped in silence. A new feature needs its key
  // added to the list as well as code that reads it.
  if (!value.isObject()) return false;
  for (const auto& member : value.getMembers())
    if (std::find(keys.begin(), keys.end(), member.first) == keys.end()) return false;
  return true;
}

bool isEmptyOrMissing(const ModelJson& gltf, std::string_view key) {
  // A value of another type, a number or a string say, is neither missing nor empty and gives
  // false.
  const ModelJson* value = gltf.find(key);
  return !value || (value->isArray() && value->getItems().empty()) ||
         (value->isObject() && value->getMembers().empty());
}

// A whole number in [0, limit).
bool indexIn(const ModelJson* value, std::size_t limit, std::size_t& index) {
  // A missing value fails too, so callers use this directly for required keys. On failure index
  // keeps what it held, which loadNodes() relies on for a node without a mesh.
  if (!value || !value->isNumber()) return false;
  const double n = value->getNumber();
  // Written as !(n >= 0) so that a NaN is refused as well; 2.5 fails the floor test.
  if (!(n >= 0) || n >= static_cast<double>(limit) || n != std::floor(n)) return false;
  index = static_cast<std::size_t>(n);
  return true;
}

// A whole number of at most the largest size, or fallback when missing.
bool sizeOf(const ModelJson* value, std::size_t fallback, std::size_t& size) {
  // The fallback is not held to the limit below. loadBufferViews() passes SIZE_MAX as its fallback
  // to tell a missing length from a given one, which is always less than 2^48.
  if (!value) {
    size = fallback;
    return true;
  }
  return indexIn(value, std::size_t(1) << 48, size);
}

// A number, or fallback when missing.
bool numberOf(const ModelJson* value, double fallback, double& out) {
  if (!value) {
    out = fallback;
    return true;
  }
  if (!value->isNumber()) return false;
  out = value->getNumber();
  return true;
}

// count numbers, or fallback when missing.
bool numbersOf(const ModelJson* value, std::size_t count, const double* fallback, double* out) {
  // Only a missing value takes the fallback; an array of the wrong length or with an entry that is
  // no number fails, perhaps with out partly written.
  if (!value) {
    std::copy(fallback, fallback + count, out);
    return true;
  }
  if (!value->isArray() || value->getItems().size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!value->getItems()[i].isNumber()) return false;
    out[i] = value->getItems()[i].getNumber();
  }
  return true;
}

// A missing key and a value that is no array both read as an empty list, so a caller that must
// tell them apart has to look for itself, as loadNodes() does for "children". The static list
// keeps the returned reference valid.
const std::vector<ModelJson>& itemsOf(const ModelJson& gltf, std::string_view key) {
  static const std::vector<ModelJson> none;
  const ModelJson* value = gltf.find(key);
  return value && value->isArray() ? value->getItems() : none;
}

std::string nameOr(const ModelJson& value, const std::string& otherwise) {
  const ModelJson* name = value.find("name");
  return name && name->isString() ? name->getString() : otherwise;
}

// glTF's codes for unsigned bytes, unsigned shorts, unsigned ints and floats. The signed types are
// not among them, and elementsOf() refuses them.
enum : int { BYTE_TYPE = 5121, SHORT_TYPE = 5123, INT_TYPE = 5125, FLOAT_TYPE = 5126 };

// An accessor's elements, in place in a buffer.
struct Elements {
  // Points into a mapped file, so it is good only while GltfRead keeps that file open. It may be
  // unaligned for its component type.
  const unsigned char* data = nullptr;
  std::size_t count = 0;
  std::size_t stride = 0;
  int componentType = 0;
  int components = 0;
};

struct Material {
  float color[4] = {1, 1, 1, 1};
  float emissive[3] = {0, 0, 0};
  std::string name;
  ModelMeshShapes::AlphaUse alpha;
  bool doubleSided = false;
  // Holds a reference of its own, which the destructor of GltfRead gives back.
  SoMaterial* node = nullptr;  // made when first used
};

struct Primitive {
  // Its triangles may point into ownTriangles below. A copied Primitive would have a view that
  // still points into the original's vector, so primitives are filled in place and not copied.
  ModelMeshView view;
  std::vector<unsigned> ownTriangles;  // indices not laid out as three 32-bit corners a face
  std::size_t material = 0;            // in materials; the last is the default one
  std::string name;
};

class GltfRead {
public:
  GltfRead(const std::string& fileName, const ModelImporter::Options& options)
      : access(fileName, options.confineToFolder), fileName(fileName) {}
  // Gives back the references that materialNode() and meshNode() took; what was put into the scene
  // is left to its parents. It also serves a load that failed halfway, when these lists are short
  // or empty.
  ~GltfRead() {
    for (Material& material : materials)
      if (material.node) material.node->unref();
    for (const std::vector<SoSeparator*>& mesh : meshNodes)
      for (SoSeparator* primitive : mesh) primitive->unref();
    if (oneSided) oneSided->unref();
  }
  GltfRead(const GltfRead&) = delete;
  GltfRead& operator=(const GltfRead&) = delete;

  bool load();
  // Needs a load() that returned true: it follows the indices without checking them again.
  void build(SoSeparator* root);

  ModelFileAccess access;
  ModelMeshShapes shapes;

private:
  bool loadText();
  bool plainTop() const;
  bool loadBuffers();
  bool loadBufferViews();
  bool elementsOf(const ModelJson* accessorIndex, Elements& elements) const;
  bool loadMaterials();
  bool loadMeshes();
  bool loadPrimitive(const ModelJson& source, Primitive& primitive) const;
  bool loadNodes();
  const std::vector<SoSeparator*>& meshNode(std::size_t mesh);
  SoMaterial* materialNode(Material& material);

  // Bytes within a mapped file, not owned.
  struct Range {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
  };
  struct Node {
    SbMatrix matrix;
    std::vector<std::size_t> children;
    // SIZE_MAX stands for a node without a mesh.
    std::size_t mesh = SIZE_MAX;
    std::string name;
  };

  std::string fileName;
  // text, binaryChunk and the views of a binary file point into this mapping, so it stays open as
  // long as the read lives.
  ModelMappedFile file;
  // Held by pointer, so that the mapped files themselves stay where they are when the vector
  // grows.
  std::vector<std::unique_ptr<ModelMappedFile>> bufferFiles;
  Range binaryChunk;
  std::string_view text;
  ModelJson gltf;
  std::vector<Range> buffers, bufferViews;
  // Runs parallel to bufferViews; 0 means that the elements are packed, and elementsOf() puts
  // their size in its place.
  std::vector<std::size_t> viewStrides;
  std::vector<Material> materials;
  std::vector<std::vector<Primitive>> meshes;
  std::vector<std::vector<SoSeparator*>> meshNodes;  // a separator a primitive
  SoShapeHints* oneSided = nullptr;  // shared by the primitives of single-sided materials
  std::vector<Node> nodes;
  std::vector<std::size_t> sceneNodes;
};

// The order matters, because each step checks its indices against lists that earlier steps filled:
// views against buffers, primitives against views and materials, nodes against meshes. The first
// step to fail ends the load.
bool GltfRead::load() {
  return loadText() && plainTop() && loadBuffers() && loadBufferViews() && loadMaterials() &&
         loadMeshes() && loadNodes();
}

// The JSON, from a text file or a binary file's first chunk, with the
// binary chunk beside it.
bool GltfRead::loadText() {
  // The access is asked before the file is mapped, so that the model file itself is also recorded
  // as read.
  if (!access.admit(fileName.c_str()) || !file.open(fileName)) return false;
  const unsigned char* bytes = file.data();
  const std::size_t size = file.size();
  // The content decides between binary and text, not the extension. At least 12 bytes are needed
  // to read the header's fields.
  if (size >= 12 && std::memcmp(bytes, "glTF", 4) == 0) {
    // The length the header gives, which the chunks must keep within,
    // holds the header and the JSON chunk's header at least.
    const std::size_t total = littleEndian32(bytes + 8);
    // Total is known to be at least 20 before the chunk header at bytes 12 to 19 is read, and the
    // subtraction in the length test below cannot wrap for the same reason.
    if (littleEndian32(bytes + 4) != 2 || total > size || total < 20) return false;
    const std::size_t jsonLength = littleEndian32(bytes + 12);
    if (littleEndian32(bytes + 16) != ModelFileBytes::glbJsonChunk || jsonLength > total - 20) return false;
    // A view into the mapping, not a copy.
    text = std::string_view(reinterpret_cast<const char*>(bytes + 20), jsonLength);
    std::size_t next = 20 + jsonLength;
    // The binary chunk is optional, and fewer than 8 bytes left over count as none. With a total
    // of 100 and 40 bytes of JSON, next is 60 and the chunk may hold up to 32 bytes.
    if (next + 8 <= total) {
      const std::size_t binLength = littleEndian32(bytes + next);
      if (littleEndian32(bytes + next + 4) != ModelFileBytes::glbBinaryChunk || binLength > total - next - 8) return false;
      binaryChunk = {bytes + next + 8, binLength};
    }
  } else {
    text = std::string_view(reinterpret_cast<const char*>(bytes), size);
  }
  std::string error;
  return ModelJson::parse(text, gltf, error);
}

bool GltfRead::plainTop() const {
  // Keys such as "textures", "skins" or "animations" are not in the list, so a file that has one
  // is not read here.
  if (!hasOnly(gltf, {"asset", "scene", "scenes", "nodes", "meshes", "materials", "accessors",
                      "bufferViews", "buffers", "extensionsUsed", "extras"}))
    return false;
  const ModelJson* asset = gltf.find("asset");
  const ModelJson* version = asset ? asset->find("version") : nullptr;
  // rfind from position 0 tests the beginning only: "2.0" and "2.1" pass, "1.0" does not.
  if (!version || !version->isString() || version->getString().rfind("2.", 0) != 0) return false;
  // extensionsUsed may only list what no part of the file uses: any
  // extension object is refused wherever it stands.
  return isEmptyOrMissing(gltf, "extensionsUsed");
}

bool GltfRead::loadBuffers() {
  // Buffer names are relative to the folder of the glTF file, not to the working directory.
  const fs::path folder = fs::path(fileName).parent_path();
  const std::vector<ModelJson>& list = itemsOf(gltf, "buffers");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ModelJson& buffer = list[i];
    std::size_t length;
    // byteLength is required; indexIn fails when it is missing.
    if (!hasOnly(buffer, {"uri", "byteLength", "name", "extras"}) ||
        !indexIn(buffer.find("byteLength"), std::size_t(1) << 48, length))
      return false;
    const ModelJson* uri = buffer.find("uri");
    Range range;
    if (!uri) {
      // A binary file's first buffer is its own chunk.
      if (i != 0 || !binaryChunk.data || binaryChunk.size < length) return false;
      // The chunk may be longer than the buffer, as chunks are padded to a multiple of four: a
      // buffer of 10 bytes sits in a chunk of 12.
      range = binaryChunk;
    } else {
      // A plain file name or relative path: no scheme, no escapes, nothing
      // Assimp would read differently.
      const std::string& name = uri->getString();
      // Refusing the colon keeps out "data:" and other schemes, and refusing the percent sign
      // means that no name has to be decoded before it is checked.
      if (!uri->isString() || name.empty() || name.find_first_of(":%\\?#") != std::string::npos ||
          name.front() == '/')
        return false;
      const std::string path = (folder / name).string();
      auto mapped = std::make_unique<ModelMappedFile>();
      // admit() applies the folder rule before the file is opened. A file shorter than its
      // declared length is refused, so the range set below lies wholly within the mapping.
      if (!access.admit(path.c_str()) || !mapped->open(path) || mapped->size() < length) return false;
      range = {mapped->data(), mapped->size()};
      bufferFiles.push_back(std::move(mapped));
    }
    // Cut down to the declared length, so that no view can reach the padding or other bytes after
    // the buffer.
    range.size = length;
    buffers.push_back(range);
  }
  return true;
}

bool GltfRead::loadBufferViews() {
  for (const ModelJson& view : itemsOf(gltf, "bufferViews")) {
    std::size_t buffer, offset, length, stride;
    // The offset is compared with the buffer's size before it is subtracted from it, so the
    // subtraction cannot wrap. SIZE_MAX as length means that the required byteLength is missing.
    if (!hasOnly(view, {"buffer", "byteOffset", "byteLength", "byteStride", "target", "name", "extras"}) ||
        !indexIn(view.find("buffer"), buffers.size(), buffer) ||
        !sizeOf(view.find("byteOffset"), 0, offset) || !sizeOf(view.find("byteLength"), SIZE_MAX, length) ||
        !sizeOf(view.find("byteStride"), 0, stride) || length == SIZE_MAX ||
        offset > buffers[buffer].size || length > buffers[buffer].size - offset)
      return false;
    bufferViews.push_back({buffers[buffer].data + offset, length});
    // Pushed together with the view, to keep both lists at the same index.
    viewStrides.push_back(stride);
  }
  return true;
}

// Resolves an accessor to checked bytes: once it returns true, each of count elements, stride
// bytes apart, lies within its view, and the callers read them without further tests. A null
// accessorIndex gives false, so a required attribute needs no test of its own.
bool GltfRead::elementsOf(const ModelJson* accessorIndex, Elements& elements) const {
  const std::vector<ModelJson>& accessors = itemsOf(gltf, "accessors");
  std::size_t index, view, offset, count;
  if (!indexIn(accessorIndex, accessors.size(), index)) return false;
  const ModelJson& accessor = accessors[index];
  // "sparse" is not listed, so an accessor with replaced elements is refused. A count of 0 is
  // refused too, which makes count - 1 below sound.
  if (!hasOnly(accessor, {"bufferView", "byteOffset", "componentType", "normalized", "count", "type",
                          "max", "min", "name", "extras"}) ||
      !indexIn(accessor.find("bufferView"), bufferViews.size(), view) ||
      !sizeOf(accessor.find("byteOffset"), 0, offset) || !indexIn(accessor.find("count"), std::size_t(1) << 32, count) ||
      count == 0)
    return false;
  const ModelJson* type = accessor.find("type");
  const ModelJson* component = accessor.find("componentType");
  if (!type || !type->isString() || !component || !component->isNumber()) return false;
  const std::string& kind = type->getString();
  // The matrix types come out as 0 components and are refused below.
  elements.components = kind == "SCALAR" ? 1 : kind == "VEC2" ? 2 : kind == "VEC3" ? 3 : kind == "VEC4" ? 4 : 0;
  elements.componentType = static_cast<int>(component->getNumber());
  const std::size_t componentSize = elements.componentType == BYTE_TYPE    ? 1
                                    : elements.componentType == SHORT_TYPE ? 2
                                    : elements.componentType == INT_TYPE || elements.componentType == FLOAT_TYPE
                                        ? 4
                                        : 0;
  // Comparing the converted type with the number in the file refuses a fraction such as 5126.5,
  // which the cast would have cut to a valid code.
  if (elements.components == 0 || componentSize == 0 ||
      static_cast<double>(elements.componentType) != component->getNumber())
    return false;
  const std::size_t size = componentSize * static_cast<std::size_t>(elements.components);
  // Without a stride of its own the view is packed: a VEC3 of floats then steps by 12 bytes.
  const std::size_t stride = viewStrides[view] ? viewStrides[view] : size;
  // As an example, a view of 100 bytes with offset 4, elements of 12 bytes and stride 16 has room
  // for (100 - 4 - 12) / 16 = 5 steps, so for 6 elements; the last ends at 4 + 80 + 12 = 96.
  const Range& range = bufferViews[view];
  // The last element's end, offset + (count - 1) * stride + size, within the
  // view, worked out so that no product overflows: the file gives the stride
  // and the count, and a stride of 2^40 over 2^24 elements makes 2^64.
  if (stride < size || offset > range.size || range.size - offset < size ||
      count - 1 > (range.size - offset - size) / stride)
    return false;
  elements.data = range.data + offset;
  elements.count = count;
  elements.stride = stride;
  return true;
}

bool GltfRead::loadMaterials() {
  for (const ModelJson& source : itemsOf(gltf, "materials")) {
    Material material;
    if (!hasOnly(source, {"name", "pbrMetallicRoughness", "emissiveFactor", "alphaMode", "alphaCutoff",
                          "doubleSided", "extras"}))
      return false;
    double color[4], emissive[3], cutoff;
    const double white[4] = {1, 1, 1, 1}, black[3] = {0, 0, 0};
    const ModelJson* pbr = source.find("pbrMetallicRoughness");
    // The metallic and roughness factors are let through but not used. A texture here is not
    // listed and ends the read.
    if (pbr && !hasOnly(*pbr, {"baseColorFactor", "metallicFactor", "roughnessFactor", "extras"})) return false;
    if (!numbersOf(pbr ? pbr->find("baseColorFactor") : nullptr, 4, white, color) ||
        !numbersOf(source.find("emissiveFactor"), 3, black, emissive) ||
        !numberOf(source.find("alphaCutoff"), 0.5, cutoff))
      return false;
    for (int k = 0; k < 4; ++k) material.color[k] = static_cast<float>(color[k]);
    for (int k = 0; k < 3; ++k) material.emissive[k] = static_cast<float>(emissive[k]);
    material.name = nameOr(source, "");
    // Missing means single-sided, which makes meshNode() add the culling hints.
    if (const ModelJson* sides = source.find("doubleSided")) {
      if (!sides->isBoolean()) return false;
      material.doubleSided = sides->getBoolean();
    }
    // The opaque mode, also the default, ignores alpha; the mask mode leaves
    // out the faces below the cutoff.
    const ModelJson* mode = source.find("alphaMode");
    const std::string modeName = mode && mode->isString() ? mode->getString() : "OPAQUE";
    // A mode that is no string was read as "OPAQUE" just above, so it has to be refused here.
    if (mode && !mode->isString()) return false;
    if (modeName == "MASK" || modeName == "BLEND") {
      material.alpha.read = true;
      // A negative cutoff is raised to 0, because materialNode() takes a maskCutoff of 0 or more
      // as the sign of the mask mode.
      if (modeName == "MASK") material.alpha.maskCutoff = std::max(static_cast<float>(cutoff), 0.0f);
      // The factor's alpha counts only in these two modes; an opaque material with an alpha of 0.5
      // stays opaque.
      if (material.color[3] < 1) material.alpha.opacity = std::max(material.color[3], 0.0f);
    } else if (modeName != "OPAQUE") {
      return false;
    }
    materials.push_back(material);
  }
  // The default material, white and opaque, for primitives without one.
  materials.emplace_back();
  return true;
}

bool GltfRead::loadPrimitive(const ModelJson& source, Primitive& primitive) const {
  const ModelJson* attributes = source.find("attributes");
  // Mode 4 is glTF's triangle list, also its default. Strips, fans, lines and points are refused.
  std::size_t mode = 4;
  if (!hasOnly(source, {"attributes", "indices", "material", "mode", "extras"}) || !attributes ||
      !hasOnly(*attributes, {"POSITION", "NORMAL", "COLOR_0", "TEXCOORD_0", "TEXCOORD_1"}) ||
      !sizeOf(source.find("mode"), 4, mode) || mode != 4)
    return false;
  if (const ModelJson* material = source.find("material")) {
    // The last entry is the default material that loadMaterials() appends, so an index in the file
    // may not reach it. That entry also keeps size() - 1 from wrapping when the file has no
    // materials.
    if (!indexIn(material, materials.size() - 1, primitive.material)) return false;
  } else {
    primitive.material = materials.size() - 1;
  }
  Elements points;
  if (!elementsOf(attributes->find("POSITION"), points) || points.componentType != FLOAT_TYPE ||
      points.components != 3)
    return false;
  // The attributes the drawing does not use must still hold together.
  for (const char* unused : {"NORMAL", "TEXCOORD_0", "TEXCOORD_1"}) {
    // Only checked, then dropped: their count must match that of the positions.
    Elements other;
    if (attributes->find(unused) && (!elementsOf(attributes->find(unused), other) || other.count != points.count))
      return false;
  }
  ModelMeshView& view = primitive.view;
  // The view refers to the points in place in the buffer; nothing is copied.
  view.vertexCount = points.count;
  view.points = points.data;
  view.pointStride = points.stride;
  if (const ModelJson* colorIndex = attributes->find("COLOR_0")) {
    Elements colors;
    // A colour for each point, of three or four components.
    if (!elementsOf(colorIndex, colors) || colors.count != points.count || colors.components < 3) return false;
    const bool four = colors.components == 4;
    switch (colors.componentType) {
      case FLOAT_TYPE: view.colorLayout = four ? ModelMeshView::RGBA_FLOAT : ModelMeshView::RGB_FLOAT; break;
      case BYTE_TYPE: view.colorLayout = four ? ModelMeshView::RGBA_UNORM8 : ModelMeshView::RGB_UNORM8; break;
      case SHORT_TYPE: view.colorLayout = four ? ModelMeshView::RGBA_UNORM16 : ModelMeshView::RGB_UNORM16; break;
      default: return false;
    }
    view.colors = colors.data;
    view.colorStride = colors.stride;
  }
  const ModelJson* indexAccessor = source.find("indices");
  if (!indexAccessor) {
    // Without indices, each three points in a row make a face.
    if (points.count % 3 != 0) return false;
    std::vector<unsigned>& corners = primitive.ownTriangles;
    corners.resize(points.count);
    // Six points give the corners 0 1 2 and 3 4 5. The cast loses nothing, as elementsOf() keeps
    // counts below 2^32.
    for (std::size_t i = 0; i < points.count; ++i) corners[i] = static_cast<unsigned>(i);
    view.triangles = corners.data();
    view.faceCount = points.count / 3;
  } else {
    Elements indices;
    if (!elementsOf(indexAccessor, indices) || indices.components != 1 || indices.count % 3 != 0 ||
        indices.componentType == FLOAT_TYPE)
      return false;
    const std::size_t size = indices.componentType == BYTE_TYPE ? 1 : indices.componentType == SHORT_TYPE ? 2 : 4;
    // The buffer serves as the index array only when it holds packed, aligned 32-bit indices;
    // anything else is widened into ownTriangles.
    const bool inPlace = size == 4 && indices.stride == 4 &&
                         reinterpret_cast<std::uintptr_t>(indices.data) % alignof(unsigned) == 0;
    std::vector<unsigned>& corners = primitive.ownTriangles;
    if (!inPlace) corners.resize(indices.count);
    unsigned largest = 0;
    for (std::size_t i = 0; i < indices.count; ++i) {
      const unsigned char* at = indices.data + i * indices.stride;
      unsigned corner;
      if (size == 1) {
        corner = *at;
      } else if (size == 2) {
        std::uint16_t c;
        // Copied by memcpy, since the file may place an index at an address unfit for its type.
        std::memcpy(&c, at, 2);
        corner = c;
      } else {
        std::uint32_t c;
        std::memcpy(&c, at, 4);
        corner = c;
      }
      // Tracked for indices used in place too, which is why the loop runs even when it copies
      // nothing.
      largest = std::max(largest, corner);
      if (!inPlace) corners[i] = corner;
    }
    // Every corner must name an existing point, since the view carries bare pointers into the
    // buffer.
    if (largest >= points.count) return false;
    view.triangles = inPlace ? reinterpret_cast<const unsigned*>(indices.data) : corners.data();
    view.faceCount = indices.count / 3;
  }
  return true;
}

bool GltfRead::loadMeshes() {
  const std::vector<ModelJson>& list = itemsOf(gltf, "meshes");
  for (std::size_t m = 0; m < list.size(); ++m) {
    const ModelJson& source = list[m];
    if (!hasOnly(source, {"name", "primitives", "extras"})) return false;
    const std::vector<ModelJson>& primitives = itemsOf(source, "primitives");
    // A mesh without primitives is refused. meshNode() relies on this: it takes an empty list as a
    // mesh not made yet.
    if (primitives.empty()) return false;
    const std::string name = nameOr(source, "meshes[" + std::to_string(m) + "]");
    // Sized at once and filled in place, so that the pointers from a view into its ownTriangles
    // stay good. When meshes grows, the inner vectors are moved and their primitives stay where
    // they are.
    meshes.emplace_back(primitives.size());
    for (std::size_t p = 0; p < primitives.size(); ++p) {
      Primitive& primitive = meshes.back()[p];
      if (!loadPrimitive(primitives[p], primitive)) return false;
      // A mesh "wheel" of two primitives gives "wheel-0" and "wheel-1"; a single primitive keeps
      // the plain name.
      primitive.name = primitives.size() == 1 ? name : name + "-" + std::to_string(p);
    }
  }
  meshNodes.resize(meshes.size());
  return true;
}

bool GltfRead::loadNodes() {
  const std::vector<ModelJson>& list = itemsOf(gltf, "nodes");
  // Marks nodes already claimed, by a parent or, further down, by the scene's list of roots.
  std::vector<char> hasParent(list.size(), 0);
  for (std::size_t n = 0; n < list.size(); ++n) {
    const ModelJson& source = list[n];
    if (!hasOnly(source, {"name", "children", "matrix", "translation", "rotation", "scale", "mesh", "extras"}))
      return false;
    Node node;
    node.name = nameOr(source, "nodes[" + std::to_string(n) + "]");
    if (const ModelJson* mesh = source.find("mesh"))
      if (!indexIn(mesh, meshes.size(), node.mesh)) return false;
    for (const ModelJson& child : itemsOf(source, "children")) {
      std::size_t c;
      // The increment gives the old value, so the first claim passes and a second one fails: the
      // nodes must form trees. A child may come later in the file than its parent, so the index is
      // checked against the file's list and not against nodes.
      if (!indexIn(&child, list.size(), c) || hasParent[c]++) return false;
      node.children.push_back(c);
    }
    // itemsOf() reads a "children" that is no array as empty, so the wrong type is caught here.
    if (source.find("children") && !source.find("children")->isArray()) return false;
    double m[16], t[3], q[4], s[3];
    const double none[3] = {0, 0, 0}, unrotated[4] = {0, 0, 0, 1}, unscaled[3] = {1, 1, 1};
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (const ModelJson* matrix = source.find("matrix")) {
      // Column after column, where a matrix stands alone.
      if (source.find("translation") || source.find("rotation") || source.find("scale") ||
          !numbersOf(matrix, 16, identity, m))
        return false;
      float rows[16];
      // Turns columns into rows: the translation, in m[12] to m[14], lands in rows[3], rows[7] and
      // rows[11].
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows[4 * r + c] = static_cast<float>(m[4 * c + r]);
      node.matrix = SbMatrix::fromRows(rows);
    } else {
      if (!numbersOf(source.find("translation"), 3, none, t) || !numbersOf(source.find("rotation"), 4, unrotated, q) ||
          !numbersOf(source.find("scale"), 3, unscaled, s))
        return false;
      // Translation times rotation (a unit quaternion x, y, z, w) times scale.
      const double x = q[0], y = q[1], z = q[2], w = q[3];
      // For a quarter turn about z, q is about (0, 0, 0.707, 0.707): y * y + z * z and z * w are
      // both 0.5, so the first row becomes 0, -1, 0 and the x axis turns into y.
      const double rotation[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                     {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                     {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
      float rows[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
      for (int r = 0; r < 3; ++r) {
        // Each column is multiplied by its own factor, so the scale applies before the rotation.
        for (int c = 0; c < 3; ++c) rows[4 * r + c] = static_cast<float>(rotation[r][c] * s[c]);
        rows[4 * r + 3] = static_cast<float>(t[r]);
      }
      node.matrix = SbMatrix::fromRows(rows);
    }
    // Exactly one node is pushed for each entry, so that the file's indices hold for nodes.
    nodes.push_back(std::move(node));
  }
  // The scene the file names, or its first; its nodes are roots only.
  const std::vector<ModelJson>& scenes = itemsOf(gltf, "scenes");
  // Only this scene is checked and built; nodes that its roots do not lead to are left out of the
  // drawing.
  std::size_t scene = 0;
  if (scenes.empty() || (gltf.find("scene") && !indexIn(gltf.find("scene"), scenes.size(), scene)) ||
      !hasOnly(scenes[scene], {"nodes", "name", "extras"}))
    return false;
  for (const ModelJson& item : itemsOf(scenes[scene], "nodes")) {
    std::size_t n;
    // A root that is some node's child, or that is listed twice, has been claimed already and is
    // refused.
    if (!indexIn(&item, nodes.size(), n) || hasParent[n]++) return false;
    sceneNodes.push_back(n);
  }
  if (sceneNodes.empty()) return false;
  // Every node reached once from the roots: no node is its own ancestor.
  std::vector<std::size_t> pending = sceneNodes;
  // The walk uses a list instead of recursion, so deep trees do not use up the call stack.
  std::vector<char> reached(nodes.size(), 0);
  while (!pending.empty()) {
    const std::size_t n = pending.back();
    pending.pop_back();
    if (reached[n]++) return false;
    pending.insert(pending.end(), nodes[n].children.begin(), nodes[n].children.end());
  }
  return true;
}

SoMaterial* GltfRead::materialNode(Material& material) {
  // Made at the first use and shared by the primitives that name this material.
  if (material.node) return material.node;
  auto node = new SoMaterial;
  node->ref();
  material.node = node;
  node->setName(material.name.c_str());
  node->diffuseColor = {SbColor(material.color[0], material.color[1], material.color[2])};
  // Set only when some component is above 0; otherwise the node keeps its own default.
  if (material.emissive[0] > 0 || material.emissive[1] > 0 || material.emissive[2] > 0)
    node->emissiveColor = {SbColor(material.emissive[0], material.emissive[1], material.emissive[2])};
  // In the mask mode the faces kept are fully opaque. Otherwise transparency is the reverse of
  // opacity: an alpha of 0.25 gives 0.75.
  node->transparency = {material.alpha.maskCutoff >= 0 ? 0 : 1 - material.alpha.opacity};
  return node;
}

// One separator a primitive, made once however many nodes use the mesh.
const std::vector<SoSeparator*>& GltfRead::meshNode(std::size_t mesh) {
  std::vector<SoSeparator*>& made = meshNodes[mesh];
  // The same separators are handed to each node that uses the mesh, so changing one changes it
  // everywhere.
  if (!made.empty()) return made;
  for (const Primitive& primitive : meshes[mesh]) {
    auto separator = new SoSeparator;
    // This reference is held until the read is destroyed, so the separators last while nodes are
    // still being attached.
    separator->ref();
    made.push_back(separator);
    separator->setName(primitive.name.c_str());
    Material& material = materials[primitive.material];
    // Vertex colours replace the material.
    if (!primitive.view.hasColors()) separator->addChild(materialNode(material));
    // A single-sided material's faces are culled from behind, counter-clockwise
    // being their front.
    if (!material.doubleSided) {
      // One hints node serves the whole model.
      if (!oneSided) {
        oneSided = new SoShapeHints(SoShapeHints::COUNTERCLOCKWISE, SoShapeHints::SOLID);
        oneSided->ref();
      }
      separator->addChild(oneSided);
    }
    // Added after the material and the hints, because in a separator these act on the children
    // that follow them.
    shapes.add(primitive.view, material.alpha, separator);
  }
  return made;
}

void GltfRead::build(SoSeparator* root) {
  // The views of the whole model are measured before the walk below, in which meshNode() adds the
  // first shapes.
  std::vector<ModelMeshView> views;
  for (const std::vector<Primitive>& mesh : meshes)
    for (const Primitive& primitive : mesh) views.push_back(primitive.view);
  shapes.measureBulk(views);
  // A scene of several nodes has them under one node of its own.
  SoGroup* top = root;
  if (sceneNodes.size() > 1) {
    auto wrapper = new SoSeparator;
    root->addChild(wrapper);
    wrapper->setName("ROOT");
    top = wrapper;
  }
  // Each node's meshes, then its children in order, on a stack of its own.
  std::vector<std::pair<std::size_t, SoGroup*>> pending;
  // Pushed in reverse, so that the first root is popped first and the scene keeps the file's
  // order.
  for (std::size_t i = sceneNodes.size(); i-- > 0;) pending.push_back({sceneNodes[i], top});
  while (!pending.empty()) {
    // Taken by value, because the entry is popped next and the pushes below may move the stack's
    // storage.
    const auto [index, parent] = pending.back();
    pending.pop_back();
    const Node& node = nodes[index];
    auto separator = new SoSeparator;
    parent->addChild(separator);
    separator->setName(node.name.c_str());
    // The transform comes before the meshes and the children, so that it acts on both; an identity
    // matrix needs no node.
    if (!(node.matrix == SbMatrix::identity())) separator->addChild(new SoMatrixTransform(node.matrix));
    if (node.mesh != SIZE_MAX)
      for (SoSeparator* primitive : meshNode(node.mesh)) separator->addChild(primitive);
    // Reversed like the roots: children 4 and 7 are pushed as 7, then 4, so 4 and everything below
    // it are built before 7.
    for (std::size_t i = node.children.size(); i-- > 0;) pending.push_back({node.children[i], separator});
  }
}

}  // namespace

bool ModelGltfReader::read(const std::string& fileName, const ModelImporter::Options& options,
                           ModelImporter::Statistics& statistics, SoSeparator* root) {
  // Only a file named as glTF is looked into: any other model would be
  // mapped whole only to be found not to be JSON.
  const std::string extension = ModelFileBytes::extensionOf(fileName);
  // The extension is already in lower case, so "MODEL.GLB" passes too. Which of the two forms the
  // file has is settled by its content in loadText().
  if (extension != ".gltf" && extension != ".glb") return false;
  // glTF's unit is the metre.
  return readPlain<GltfRead>(fileName, options, "glTF", 1000, statistics, root);
}

// Tests of ModelGltfReader: plain glTF files read directly give the scene Assimp's path gives; the others go to Assimp.
#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SoAmbientLight.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoDrawStyle.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoMatrixTransform.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoPointLight.h"
#include "scene/SoPointSet.h"
#include "scene/SoSeparator.h"
#include "scene/SoShapeHints.h"
#include "scene/SoSpotLight.h"
#include "scene/SoTransform.h"

#include "scene/GltfFiles.h"
#include "scene/PrimitiveRecorder.h"
#include "scene/SceneDump.h"
#include "scene/TempFolder.h"
#include "scene/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace scenetest;

namespace {

enum : int { UNSIGNED_BYTE = 5121, UNSIGNED_SHORT = 5123, UNSIGNED_INT = 5125, FLOAT = 5126 };

std::string text(std::size_t n) { return std::to_string(n); }

// A glTF model put together from its parts: data appended to one buffer,
// views and accessors over it, and the meshes, materials and nodes as JSON.
// It is written as model.gltf with its buffer beside it in model.bin, or as
// model.glb with the buffer in its binary chunk.
struct GltfModel {
  std::string bin;
  std::vector<std::string> views, accessors, meshes, materials, nodes;
  std::string sceneNodes = "0";
  std::string scenes;        // the scenes and the one to show, when not one scene of sceneNodes
  std::string more;          // further members of the top object, each followed by a comma
  bool binary = false;       // a .glb
  std::string bufferUri;     // where the buffer lies, when not model.bin (or the binary chunk)
  std::size_t cutBuffer = 0; // bytes the written buffer lacks of its declared length
  std::uint32_t glbLength = 0;  // the length a binary file's header gives, when not its own
  std::vector<std::pair<std::string, std::string>> files;  // more files beside the model

  // bytes as a view of their own, at a multiple of four in the buffer.
  int view(const std::string& bytes, std::size_t stride = 0) {
    while (bin.size() % 4) bin += '\0';
    views.push_back(R"({"buffer": 0, "byteOffset": )" + text(bin.size()) + R"(, "byteLength": )" +
                    text(bytes.size()) + (stride ? R"(, "byteStride": )" + text(stride) : "") + "}");
    bin += bytes;
    return static_cast<int>(views.size()) - 1;
  }
  int accessor(int view, int componentType, std::size_t count, const char* type, std::size_t offset = 0,
               const std::string& rest = "") {
    accessors.push_back(R"({"bufferView": )" + text(view) + R"(, "byteOffset": )" + text(offset) +
                        R"(, "componentType": )" + text(componentType) + R"(, "count": )" + text(count) +
                        R"(, "type": ")" + type + "\"" + rest + "}");
    return static_cast<int>(accessors.size()) - 1;
  }
  // Points, three floats each, with the bounds of the finite ones.
  int points(const std::vector<float>& xyz) {
    std::string bytes;
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool first = true;
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
      const bool finite = std::isfinite(xyz[i]) && std::isfinite(xyz[i + 1]) && std::isfinite(xyz[i + 2]);
      for (int k = 0; k < 3; ++k) {
        if (finite) {
          low[k] = first ? xyz[i + k] : std::min(low[k], xyz[i + k]);
          high[k] = first ? xyz[i + k] : std::max(high[k], xyz[i + k]);
        }
        append<float>(bytes, {xyz[i + k]});
      }
      first = first && !finite;
    }
    const auto list = [](const float (&v)[3]) {
      return "[" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + "]";
    };
    return accessor(view(bytes), FLOAT, xyz.size() / 3, "VEC3", 0,
                    R"(, "min": )" + list(low) + R"(, "max": )" + list(high));
  }
  int floats(const std::vector<float>& values, const char* type, int components) {
    std::string bytes;
    for (float v : values) append<float>(bytes, {v});
    return accessor(view(bytes), FLOAT, values.size() / components, type);
  }
  // Whole numbers as normalised fractions (UNSIGNED_BYTE, UNSIGNED_SHORT)
  // or as indices (those and UNSIGNED_INT).
  int numbers(const std::vector<unsigned>& values, int componentType, const char* type, int components,
              bool normalized = false) {
    std::string bytes;
    for (unsigned v : values) {
      if (componentType == UNSIGNED_BYTE) append<std::uint8_t>(bytes, {static_cast<std::uint8_t>(v)});
      if (componentType == UNSIGNED_SHORT) append<std::uint16_t>(bytes, {static_cast<std::uint16_t>(v)});
      if (componentType == UNSIGNED_INT) append<std::uint32_t>(bytes, {v});
    }
    return accessor(view(bytes), componentType, values.size() / components, type, 0,
                    normalized ? R"(, "normalized": true)" : "");
  }
  int indices(const std::vector<unsigned>& values, int componentType = UNSIGNED_SHORT) {
    return numbers(values, componentType, "SCALAR", 1);
  }

  std::string json() const {
    const auto list = [](const std::vector<std::string>& items) {
      std::string joined;
      for (const std::string& item : items) joined += (joined.empty() ? "\n  " : ",\n  ") + item;
      return "[" + joined + "]";
    };
    std::string uri = bufferUri.empty() && !binary ? "model.bin" : bufferUri;
    std::string top = R"({"asset": {"version": "2.0"},)" +
                      (scenes.empty() ? R"("scene": 0, "scenes": [{"nodes": [)" + sceneNodes + "]}]," : scenes) +
                      "\n" + more + "\n\"nodes\": " + list(nodes) + ",\n\"meshes\": " + list(meshes) + ",\n";
    if (!materials.empty()) top += "\"materials\": " + list(materials) + ",\n";
    return top + R"("buffers": [{"byteLength": )" + text(bin.size()) +
           (uri.empty() ? "" : R"(, "uri": ")" + uri + "\"") + "}],\n\"bufferViews\": " + list(views) +
           ",\n\"accessors\": " + list(accessors) + "}\n";
  }

  // The files, into folder; the model's path.
  std::string write(const fs::path& folder) const {
    const auto put = [&](const std::string& name, const std::string& content) {
      std::ofstream(folder / name, std::ios::binary) << content;
    };
    for (const auto& [name, content] : files) put(name, content);
    const std::string data = bin.substr(0, bin.size() - cutBuffer);
    if (binary) {
      std::string glb = glbOf(json(), data);
      if (glbLength) std::memcpy(&glb[8], &glbLength, 4);
      put("model.glb", glb);
      return (folder / "model.glb").string();
    }
    if (bufferUri.empty()) put("model.bin", data);
    put("model.gltf", json());
    return (folder / "model.gltf").string();
  }
};

// A primitive's JSON: its attributes given as "NAME": accessor pairs.
std::string primitive(const std::vector<std::pair<const char*, int>>& attributes, int indices = -1,
                      int material = -1, const std::string& rest = "") {
  std::string json = R"({"attributes": {)";
  for (std::size_t i = 0; i < attributes.size(); ++i)
    json += (i ? ", \"" : "\"") + std::string(attributes[i].first) + "\": " + text(attributes[i].second);
  json += "}";
  if (indices >= 0) json += R"(, "indices": )" + text(indices);
  if (material >= 0) json += R"(, "material": )" + text(material);
  return json + rest + "}";
}

std::string mesh(const std::string& name, const std::vector<std::string>& primitives) {
  std::string json = "{" + (name.empty() ? std::string() : "\"name\": \"" + name + "\", ") + "\"primitives\": [";
  for (std::size_t i = 0; i < primitives.size(); ++i) json += (i ? ", " : "") + primitives[i];
  return json + "]}";
}

// The unit quad, (0, 0) (1, 0) (1, 1) (0, 1), as two triangles.
const std::vector<float> quadCorners = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const std::vector<unsigned> quadTriangles = {0, 1, 2, 0, 2, 3};
// Two triangles with three corners each, meeting along (1, 0)-(0, 1).
const std::vector<float> twoTriangles = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};

// The quad in one mesh "Quad" under node "Node", with the material given
// (JSON) if any.
GltfModel quad(const std::vector<std::pair<const char*, int>>& colors = {}, const std::string& material = "",
               GltfModel model = {}) {
  std::vector<std::pair<const char*, int>> attributes = {{"POSITION", model.points(quadCorners)}};
  attributes.insert(attributes.end(), colors.begin(), colors.end());
  const int indices = model.indices(quadTriangles);
  if (!material.empty()) model.materials.push_back(material);
  model.meshes.push_back(mesh("Quad", {primitive(attributes, indices, material.empty() ? -1 : 0)}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

// --- Plain files: the same scene either way ---

GltfModel floatRgbColours() {
  GltfModel model;
  const int colors = model.floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0}, "VEC3", 3);
  return quad({{"COLOR_0", colors}}, "", std::move(model));
}

GltfModel faceColoursThroughRepeatedVertices() {
  GltfModel model;
  const int points = model.points(twoTriangles);
  const int colors = model.floats({1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
  model.meshes.push_back(mesh("Faces", {primitive({{"POSITION", points}, {"COLOR_0", colors}})}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

GltfModel byteRgbaColoursWithBlend() {
  GltfModel model;
  const int colors =
      model.numbers({255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 255, 255, 0, 0}, UNSIGNED_BYTE, "VEC4", 4, true);
  return quad({{"COLOR_0", colors}},
              R"({"name": "Tinted", "alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 0.8]}})",
              std::move(model));
}

GltfModel unsignedShortColours() {
  GltfModel model;
  const int colors = model.numbers({65535, 0, 0, 0, 32768, 0, 0, 0, 65535, 65535, 65535, 0}, UNSIGNED_SHORT,
                                   "VEC3", 3, true);
  return quad({{"COLOR_0", colors}}, "", std::move(model));
}

GltfModel unsignedShortRgbaColoursWithBlend() {
  GltfModel model;
  const int colors = model.numbers({65535, 0, 0, 65535, 0, 65535, 0, 16384, 0, 0, 65535, 49152, 0, 0, 0, 0},
                                   UNSIGNED_SHORT, "VEC4", 4, true);
  return quad({{"COLOR_0", colors}}, R"({"alphaMode": "BLEND"})", std::move(model));
}

GltfModel namedBlendMaterialWithEmission() {
  return quad({}, R"({"name": "Glass", "alphaMode": "BLEND", "emissiveFactor": [0.1, 0.2, 0.3],
    "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.4, 0.6, 0.4], "metallicFactor": 0}, "doubleSided": true})");
}

// Alphas 0.55 and 0.7: the cutoff 0.6 leaves out the first face (the
// default 0.5 would keep both).
GltfModel maskCutoffDropsAFace() {
  GltfModel model;
  const int points = model.points(twoTriangles);
  std::vector<float> colors;
  for (int v = 0; v < 6; ++v) colors.insert(colors.end(), {0.5f, 0.5f, 1, v < 3 ? 0.55f : 0.7f});
  const int colorAccessor = model.floats(colors, "VEC4", 4);
  model.materials.push_back(R"({"name": "Cut", "alphaMode": "MASK", "alphaCutoff": 0.6})");
  model.meshes.push_back(mesh("Masked", {primitive({{"POSITION", points}, {"COLOR_0", colorAccessor}}, -1, 0)}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

// A material whose alpha, below the default cutoff, leaves out every face.
GltfModel maskLeavesOutTheWholeMesh() {
  return quad({}, R"({"name": "Gone", "alphaMode": "MASK", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 0.3]}})");
}

GltfModel withoutMaterial() { return quad(); }

// Three roots (Assimp wraps them in ROOT): one placed by a matrix (given by
// columns: a shear and a move, so that a transposed reading shows), with a
// child placed by translation, rotation and an uneven scale; one unmoved;
// one turned a quarter about x, whose zeros the readers round apart.
GltfModel rootsPlacedEachWay() {
  GltfModel model = quad();
  model.nodes = {
      R"({"name": "ByMatrix", "matrix": [1, 0, 0, 0, 0.5, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1], "mesh": 0, "children": [2]})",
      R"({"name": "Unmoved", "mesh": 0})",
      R"({"name": "ByParts", "translation": [1, 2, 3], "rotation": [0, 0, 0.38268343, 0.92387953],
          "scale": [1, 2, 3], "mesh": 0})",
      R"({"name": "Quarter", "rotation": [0.70710678, 0, 0, 0.70710678], "mesh": 0})"};
  model.sceneNodes = "0, 1, 3";
  return model;
}

// One mesh used by two nodes and one of two primitives that share a
// material; the second node and mesh unnamed.
GltfModel sharedMeshAndTwoPrimitives() {
  GltfModel model;
  const int points = model.points(quadCorners);
  const int first = model.indices({0, 1, 2});
  const int second = model.indices({0, 2, 3});
  model.materials.push_back(R"({"name": "Blue", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]}})");
  model.meshes.push_back(mesh("Pair", {primitive({{"POSITION", points}}, first, 0),
                                       primitive({{"POSITION", points}}, second, 0)}));
  model.meshes.push_back(mesh("", {primitive({{"POSITION", points}}, first)}));
  model.nodes = {R"({"name": "Top", "children": [1, 2, 3]})", R"({"mesh": 0, "translation": [0, 0, 1]})",
                 R"({"name": "Again", "mesh": 0, "translation": [0, 0, 2]})", R"({"mesh": 1})"};
  return model;
}

GltfModel withoutIndices() {
  GltfModel model;
  const int points = model.points(twoTriangles);
  model.meshes.push_back(mesh("Loose", {primitive({{"POSITION", points}})}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

GltfModel indicesOf(int componentType) {
  GltfModel model;
  // Two faces of the quad, then one back to the first corner.
  const int points = model.points({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 2, 0});
  const int indices = model.indices({0, 1, 2, 0, 2, 3, 2, 4, 3}, componentType);
  model.meshes.push_back(mesh("Indexed", {primitive({{"POSITION", points}}, indices)}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}
GltfModel byteIndices() { return indicesOf(UNSIGNED_BYTE); }
GltfModel shortIndices() { return indicesOf(UNSIGNED_SHORT); }
GltfModel intIndices() { return indicesOf(UNSIGNED_INT); }

// Each vertex's point and colour (bytes, RGB and a pad) in one view of
// stride 16.
GltfModel interleavedPointsAndColours() {
  GltfModel model;
  std::string bytes;
  const std::uint8_t colors[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  for (int v = 0; v < 4; ++v) {
    append<float>(bytes, {quadCorners[3 * v], quadCorners[3 * v + 1], quadCorners[3 * v + 2]});
    append<std::uint8_t>(bytes, {colors[v][0], colors[v][1], colors[v][2], 0});
  }
  const int view = model.view(bytes, 16);
  const int points = model.accessor(view, FLOAT, 4, "VEC3", 0, R"(, "min": [0, 0, 0], "max": [1, 1, 0])");
  const int colorAccessor = model.accessor(view, UNSIGNED_BYTE, 4, "VEC3", 12, R"(, "normalized": true)");
  const int indices = model.indices(quadTriangles);
  model.meshes.push_back(mesh("Woven", {primitive({{"POSITION", points}, {"COLOR_0", colorAccessor}}, indices)}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

GltfModel binaryWithItsChunk() {
  GltfModel model = floatRgbColours();
  model.binary = true;
  return model;
}

// Four triangles: two good, one with a NaN corner, one with a corner far out.
GltfModel strayCorners() {
  GltfModel model;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const int points = model.points({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 2, 1, 0,  //
                                   0, 0, 1, nan, 0, 1, 0, 1, 1, 0, 0, 2, 1, 0, 2, 0, 1e9f, 2});
  model.meshes.push_back(mesh("Stray", {primitive({{"POSITION", points}})}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

// Moved 5 mm in a model in metres.
GltfModel movedByFiveMillimetres() {
  GltfModel model = quad();
  model.nodes = {R"({"name": "Nudged", "translation": [0.005, 0, 0], "mesh": 0})"};
  return model;
}

// A node that the scene does not list is not drawn.
GltfModel nodesOutsideTheScene() {
  GltfModel model = quad();
  model.nodes.push_back(R"({"name": "Elsewhere", "mesh": 0, "translation": [5, 0, 0]})");
  return model;
}

// The file names the second of two scenes.
GltfModel theSecondScene() {
  GltfModel model = quad();
  model.nodes.push_back(R"({"name": "Shown", "mesh": 0, "translation": [5, 0, 0]})");
  model.scenes = R"("scene": 1, "scenes": [{"nodes": [0]}, {"name": "Second", "nodes": [1]}],)";
  return model;
}

// No scene named: a reader may show any, or none.
GltfModel noSceneNamed() {
  GltfModel model = quad();
  model.scenes = R"("scenes": [{"nodes": [0]}],)";
  return model;
}

// Names with escapes, and attributes the drawing does not use.
GltfModel escapedNamesAndUnusedAttributes() {
  GltfModel model;
  const int points = model.points(quadCorners);
  const int normals = model.floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
  const int uv = model.floats({0, 0, 1, 0, 1, 1, 0, 1}, "VEC2", 2);
  const int indices = model.indices(quadTriangles);
  model.materials.push_back(R"({"name": "Caf\u00e9 \"Noir\"", "pbrMetallicRoughness": {"baseColorFactor": [0.1, 0.1, 0.1, 1]}})");
  model.meshes.push_back(mesh(R"(Tab\tQuad)", {primitive({{"POSITION", points}, {"NORMAL", normals}, {"TEXCOORD_0", uv}}, indices, 0)}));
  model.nodes.push_back(R"({"name": "Back\\slash \/ \u263A", "mesh": 0})");
  return model;
}

// RGB colours under a blend material: Assimp gives them alpha 0, which
// counts as none; the material's alpha stays.
GltfModel rgbColoursWithBlend() {
  GltfModel model;
  const int colors = model.numbers({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}, UNSIGNED_BYTE, "VEC3", 3, true);
  return quad({{"COLOR_0", colors}},
              R"({"alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 0.5]}})",
              std::move(model));
}

struct PlainCase {
  const char* name;
  GltfModel (*make)();
  std::size_t triangles;  // drawn, so that each file shows what it is for
  std::vector<std::string> leftOut = {};
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

// --- Reading and comparing ---

Outcome readModel(const std::string& path, bool plain) {
  ModelImporter::Options options;
  options.readPlainGltf = plain;
  return readModelWith(path, options);
}

class GltfFolder : public testing::Test {
protected:
  void SetUp() override {
    dir = scenetest::makeTempFolder("model-gltf-test");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

class PlainGltf : public GltfFolder, public testing::WithParamInterface<PlainCase> {};

TEST_P(PlainGltf, IsReadDirectlyIntoTheSceneAssimpGives) {
  const PlainCase& c = GetParam();
  const std::string path = c.make().write(dir);
  const Outcome direct = readModel(path, true);
  const Outcome assimp = readModel(path, false);
  ASSERT_EQ(direct.error, "");
  EXPECT_EQ(direct.statistics.reader, "glTF");
  EXPECT_EQ(assimp.statistics.reader, "Assimp");
  expectSameOutcome(direct, assimp);
  EXPECT_EQ(direct.triangles, c.triangles);
  EXPECT_EQ(direct.statistics.leftOut, c.leftOut);
  EXPECT_EQ(direct.statistics.millimetresPerUnit, 1000);
  ASSERT_FALSE(direct.statistics.filesRead.empty());
  EXPECT_EQ(direct.statistics.filesRead.front(), fs::canonical(path).string());
}

// glTF's faces show their front alone, counter-clockwise, unless their
// material is double sided: either reader says so with shape hints.
TEST_F(GltfFolder, SingleSidedMaterialsMakeTheirFacesOneSided) {
  struct Case {
    const char* name;
    std::string material;
    bool oneSided;
  };
  const Case cases[] = {
      {"the default material", "", true},
      {"single sided", R"({"name": "Front", "doubleSided": false})", true},
      {"double sided", R"({"name": "Both", "doubleSided": true})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = quad({}, c.material).write(dir);
    for (bool plain : {true, false}) {
      const Outcome outcome = readModel(path, plain);
      ASSERT_EQ(outcome.error, "");
      EXPECT_EQ(outcome.scene.find("ShapeHints COUNTERCLOCKWISE SOLID") != std::string::npos, c.oneSided)
          << outcome.scene;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlainGltf,
    testing::Values(
        PlainCase{"FloatRgbColoursPerVertex", floatRgbColours, 2},
        PlainCase{"FaceColoursThroughRepeatedVertices", faceColoursThroughRepeatedVertices, 2},
        PlainCase{"ByteRgbaColoursWithBlend", byteRgbaColoursWithBlend, 2},
        PlainCase{"UnsignedShortColours", unsignedShortColours, 2},
        PlainCase{"UnsignedShortRgbaColoursWithBlend", unsignedShortRgbaColoursWithBlend, 2},
        PlainCase{"NamedBlendMaterialWithEmission", namedBlendMaterialWithEmission, 2},
        PlainCase{"MaskCutoffDropsAFace", maskCutoffDropsAFace, 1},
        PlainCase{"MaskLeavesOutTheWholeMesh", maskLeavesOutTheWholeMesh, 0},
        PlainCase{"WithoutMaterial", withoutMaterial, 2},
        PlainCase{"RootsPlacedEachWay", rootsPlacedEachWay, 8},
        PlainCase{"SharedMeshAndTwoPrimitives", sharedMeshAndTwoPrimitives, 5},
        PlainCase{"WithoutIndices", withoutIndices, 2},
        PlainCase{"ByteIndices", byteIndices, 3},
        PlainCase{"ShortIndices", shortIndices, 3},
        PlainCase{"IntIndices", intIndices, 3},
        PlainCase{"InterleavedPointsAndColours", interleavedPointsAndColours, 2},
        PlainCase{"BinaryWithItsChunk", binaryWithItsChunk, 2},
        PlainCase{"StrayCorners", strayCorners, 2,
                  {"1 face with a corner that is no number (NaN or infinite)",
                   "1 face with a corner far beyond the rest of the scene"}},
        PlainCase{"MovedByFiveMillimetres", movedByFiveMillimetres, 2},
        PlainCase{"NodesOutsideTheScene", nodesOutsideTheScene, 2},
        PlainCase{"TheSecondScene", theSecondScene, 2},
        PlainCase{"NoSceneNamed", noSceneNamed, 2},
        PlainCase{"EscapedNamesAndUnusedAttributes", escapedNamesAndUnusedAttributes, 2},
        PlainCase{"RgbColoursWithBlend", rgbColoursWithBlend, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An interleaved view may end where its last element does, short of a whole
// stride (the glTF rule: offset + stride * (count - 1) + element size).
// Assimp's reader asks for count * stride and refuses such a file; the
// direct reader gives it the scene Assimp gives the same file with the view
// padded to whole strides.
TEST_F(GltfFolder, AnInterleavedViewEndingWithItsLastElementIsRead) {
  GltfModel padded = interleavedPointsAndColours();
  const Outcome assimp = readModel(padded.write(dir), false);
  ASSERT_EQ(assimp.error, "");
  GltfModel tight = padded;
  std::string& view = tight.views[0];
  view.replace(view.find(R"("byteLength": 64)"), 16, R"("byteLength": 63)");
  const Outcome direct = readModel(tight.write(dir), true);
  EXPECT_EQ(direct.statistics.reader, "glTF");
  expectSameOutcome(direct, assimp);
}

// --- Files left to Assimp ---

GltfModel withCamera() {
  GltfModel model = quad();
  model.nodes.push_back(R"({"name": "Eye", "translation": [0, 0, 5], "camera": 0})");
  model.sceneNodes = "0, 1";
  model.more = R"("cameras": [{"type": "perspective", "perspective": {"yfov": 0.8, "znear": 0.1, "zfar": 100}}],)";
  return model;
}

GltfModel withPunctualLight() {
  GltfModel model = quad();
  model.nodes.push_back(
      R"({"name": "Bulb", "translation": [1, 2, 3], "extensions": {"KHR_lights_punctual": {"light": 0}}})");
  model.sceneNodes = "0, 1";
  model.more = R"("extensionsUsed": ["KHR_lights_punctual"],
    "extensions": {"KHR_lights_punctual": {"lights": [{"type": "point", "intensity": 3}]}},)";
  return model;
}

GltfModel withUnlitMaterial() {
  GltfModel model = quad({}, R"({"name": "Flat", "extensions": {"KHR_materials_unlit": {}}})");
  model.more = R"("extensionsUsed": ["KHR_materials_unlit"],)";
  return model;
}

GltfModel withTexture() {
  GltfModel model;
  const int uv = model.floats({0, 0, 1, 0, 1, 1, 0, 1}, "VEC2", 2);
  model = quad({{"TEXCOORD_0", uv}},
               R"({"name": "Painted", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}})",
               std::move(model));
  const SbColor red(1, 0, 0), green(0, 1, 0);
  model.files.push_back({"tiles.png", encodePng({2, 1, {red, green}})});
  model.more = R"("textures": [{"source": 0}], "images": [{"uri": "tiles.png"}],)";
  return model;
}

GltfModel lineStrip() {
  GltfModel model;
  const int points = model.points({0, 0, 0, 1, 0, 0, 1, 1, 0});
  model.meshes.push_back(mesh("Strip", {primitive({{"POSITION", points}}, -1, -1, R"(, "mode": 3)")}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

GltfModel bufferInADataUri() {
  GltfModel model = floatRgbColours();
  model.bufferUri = "data:application/octet-stream;base64," + base64(model.bin);
  return model;
}

// The quad's fourth corner moved to (0, 2) by a sparse accessor.
GltfModel sparseAccessor() {
  GltfModel model = quad();
  std::string index, value;
  append<std::uint32_t>(index, {3});
  append<float>(value, {0, 2, 0});
  const int indexView = model.view(index), valueView = model.view(value);
  model.accessors[0].pop_back();
  model.accessors[0] += R"(, "sparse": {"count": 1, "indices": {"bufferView": )" + text(indexView) +
                        R"(, "componentType": 5125}, "values": {"bufferView": )" + text(valueView) + "}}}";
  return model;
}

GltfModel morphTargets() {
  GltfModel model;
  const int points = model.points(quadCorners);
  const int moved = model.floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
  const int indices = model.indices(quadTriangles);
  model.meshes.push_back(R"({"name": "Face", "weights": [0.5], "primitives": [)" +
                         primitive({{"POSITION", points}}, indices, -1,
                                   R"(, "targets": [{"POSITION": )" + text(moved) + "}]") +
                         "]}");
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

struct LeftCase {
  const char* name;
  GltfModel (*make)();
  const char* shows;  // in the scene or what it leaves out: what Assimp's reading gives
};

void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class GltfForAssimp : public GltfFolder, public testing::WithParamInterface<LeftCase> {};

TEST_P(GltfForAssimp, IsReadAsWithoutTheDirectReader) {
  const std::string path = GetParam().make().write(dir);
  const Outcome direct = readModel(path, true);
  const Outcome assimp = readModel(path, false);
  ASSERT_EQ(direct.error, "");
  EXPECT_EQ(direct.statistics.reader, "Assimp");
  expectSameOutcome(direct, assimp);
  std::string shown = direct.scene;
  for (const std::string& feature : direct.statistics.leftOut) shown += feature + "\n";
  EXPECT_NE(shown.find(GetParam().shows), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Files, GltfForAssimp,
    testing::Values(LeftCase{"Camera", withCamera, "Camera at 0 0 5"},
                    LeftCase{"PunctualLight", withPunctualLight, "Light 1 1 1 intensity 3 at 1 2 3"},
                    LeftCase{"UnlitMaterial", withUnlitMaterial, "LightModel BASE_COLOR"},
                    LeftCase{"Texture", withTexture, "diffuse [1 0 0, 0 1 0"},
                    LeftCase{"LineStrip", lineStrip, "IndexedLineSet [0, 1, 2]"},
                    LeftCase{"BufferInADataUri", bufferInADataUri, "MaterialBinding PER_VERTEX_INDEXED"},
                    LeftCase{"SparseAccessor", sparseAccessor, "Coordinate3 [0 0 0, 1 0 0, 1 1 0, 0 2 0]"},
                    LeftCase{"MorphTargets", morphTargets, "morph targets of mesh 'Face'"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Broken files: the outcome Assimp's path gives ---

GltfModel indexPastTheVertices() {
  GltfModel model;
  const int points = model.points(quadCorners);
  const int indices = model.indices({0, 1, 2, 0, 2, 4});
  model.meshes.push_back(mesh("Quad", {primitive({{"POSITION", points}}, indices)}));
  model.nodes.push_back(R"({"name": "Node", "mesh": 0})");
  return model;
}

GltfModel bufferShorterThanItsLength() {
  GltfModel model = quad();
  model.cutBuffer = 8;
  return model;
}

GltfModel binaryChunkShorterThanItsBuffer() {
  GltfModel model = bufferShorterThanItsLength();
  model.binary = true;
  return model;
}

GltfModel accessorPastItsView() {
  GltfModel model = quad();
  std::string& points = model.accessors[0];
  points.replace(points.find(R"("count": 4)"), 10, R"("count": 5)");
  return model;
}

GltfModel nodeItsOwnChild() {
  GltfModel model = quad();
  model.nodes = {R"({"name": "Node", "mesh": 0, "children": [0]})"};
  return model;
}

GltfModel nodeWithTwoParents() {
  GltfModel model = quad();
  model.nodes = {R"({"name": "A", "children": [2]})", R"({"name": "B", "children": [2]})",
                 R"({"name": "Both", "mesh": 0})"};
  model.sceneNodes = "0, 1";
  return model;
}

// A stride so large that the reach of the accessor's last element, count - 1
// strides on, overflows: 2^24 strides of 2^40 bytes make 2^64.
GltfModel strideOverflowingTheReach() {
  GltfModel model = quad();
  std::string& view = model.views[0];
  view.insert(view.size() - 1, R"(, "byteStride": 1099511627776)");
  std::string& points = model.accessors[0];
  points.replace(points.find(R"("count": 4)"), 10, R"("count": 16777217)");
  return model;
}

// A binary file whose header gives it a length shorter than its chunks
// (12: no room for any), its buffer in a file beside it.
GltfModel binaryShorterThanItsChunks() {
  GltfModel model = quad();
  model.binary = true;
  model.bufferUri = "model.bin";
  model.files.push_back({"model.bin", model.bin});
  model.glbLength = 12;
  return model;
}

class BrokenGltf : public GltfFolder, public testing::WithParamInterface<LeftCase> {};

// The files the process has open.
std::size_t openFiles() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST_P(BrokenGltf, GivesWhatAssimpsPathGives) {
  const std::string path = GetParam().make().write(dir);
  const std::size_t filesBefore = openFiles();
  const Outcome direct = readModel(path, true);
  const Outcome assimp = readModel(path, false);
  EXPECT_EQ(openFiles(), filesBefore);  // none left open by a reader that gave up
  EXPECT_EQ(direct.statistics.reader, assimp.statistics.reader);
  expectSameOutcome(direct, assimp);
  EXPECT_NE((direct.error + direct.scene).find(GetParam().shows), std::string::npos)
      << direct.error << direct.scene;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenGltf,
    testing::Values(LeftCase{"IndexPastTheVertices", indexPastTheVertices, ""},
                    LeftCase{"BufferShorterThanItsLength", bufferShorterThanItsLength, ""},
                    LeftCase{"BinaryChunkShorterThanItsBuffer", binaryChunkShorterThanItsBuffer, ""},
                    LeftCase{"AccessorPastItsView", accessorPastItsView, ""},
                    LeftCase{"NodeItsOwnChild", nodeItsOwnChild, "a node is among its own children's descendants"},
                    LeftCase{"NodeWithTwoParents", nodeWithTwoParents, ""},
                    LeftCase{"StrideOverflowingTheReach", strideOverflowingTheReach, ""},
                    LeftCase{"BinaryShorterThanItsChunks", binaryShorterThanItsChunks, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Buffers outside the model's folder ---

// A buffer named by a way out of the model's folder is read by neither
// reader: the direct one leaves the file to Assimp, whose refusal (or
// missing file, for the name Assimp takes as one within the folder) stands.
TEST_F(GltfFolder, ABufferOutsideTheModelsFolderIsNeverRead) {
  fs::create_directories(dir / "model" / "sub");
  GltfModel model = floatRgbColours();
  std::ofstream(dir / "secret.bin", std::ios::binary) << model.bin;
  fs::create_symlink(dir / "secret.bin", dir / "model" / "link.bin");
  const std::string secret = fs::canonical(dir / "secret.bin").string();
  const struct {
    std::string uri;
    bool refused;  // else not found
  } cases[] = {{"../secret.bin", true},
               {(dir / "secret.bin").string(), false},
               {"link.bin", true},  // within the folder, leading out of it
               {"sub/../../secret.bin", true},
               {"%2E%2E/secret.bin", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    model.bufferUri = c.uri;
    const std::string path = model.write(dir / "model");
    const Outcome direct = readModel(path, true);
    const Outcome assimp = readModel(path, false);
    expectSameOutcome(direct, assimp);
    EXPECT_NE(direct.error.find("\"" + c.uri + "\""), std::string::npos) << direct.error;
    EXPECT_EQ(direct.error.find("it lies outside the model's folder") != std::string::npos, c.refused)
        << direct.error;
    EXPECT_EQ(std::count(direct.statistics.filesRead.begin(), direct.statistics.filesRead.end(), secret), 0);
  }
}

}  // namespace

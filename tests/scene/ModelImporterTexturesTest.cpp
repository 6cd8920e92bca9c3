// Tests of ModelImporter's textures and left-out features: glTF and OBJ files with small images written here, read into nodes and drawn by a recording action.
#include "scene/ModelImporter.h"
#include "scene/SoSeparator.h"

#include "scene/PrimitiveRecorder.h"
#include "scene/TempFolder.h"
#include "scene/TestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace scenetest;

namespace {

const SbColor red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0), yellow(1, 1, 0), white(1, 1, 1);

// Top row red | blue, bottom row green | yellow: the faces below sample the
// top row only, so a texture read upside down comes out green and yellow.
TestImage quadrants() { return {2, 2, {red, blue, green, yellow}}; }

// Four triangles side by side along x, 2 apart, with texture coordinates as
// glTF gives them ((0, 0) the image's top left): in the left half of the top
// row, in its right half, over both halves (symmetric about the middle), and
// beyond the right edge (red when the texture repeats, blue when clamped).
struct TexturedTriangle {
  const char* name;
  float st[3][2];
};
const TexturedTriangle triangles[4] = {
    {"left", {{0.05f, 0.05f}, {0.45f, 0.05f}, {0.05f, 0.45f}}},
    {"right", {{0.55f, 0.05f}, {0.95f, 0.05f}, {0.55f, 0.45f}}},
    {"both", {{0, 0}, {1, 0}, {0.5f, 0.5f}}},
    {"beyond", {{1.05f, 0.05f}, {1.45f, 0.05f}, {1.05f, 0.45f}}}};
const float corner3d[3][2] = {{0, 0}, {1, 0}, {0, 1}};

template <typename T>
void append(std::string& bytes, std::initializer_list<T> values) {
  for (T v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The four triangles as glTF; image is the images entry, sampler the
// sampler's JSON, factor the base colour factor; grey vertex colours of
// vertexGrey when it is above 0.
std::string texturedGltf(const std::string& image, const std::string& sampler, const SbColor& factor,
                         float vertexGrey = 0) {
  std::string buffer;
  for (int t = 0; t < 4; ++t)
    for (const auto& c : corner3d) append<float>(buffer, {c[0] + 2 * t, c[1], 0});  // 144 bytes
  for (const auto& t : triangles)
    for (const auto& st : t.st) append<float>(buffer, {st[0], st[1]});  // 96 bytes
  for (int v = 0; v < 12; ++v) append<float>(buffer, {vertexGrey, vertexGrey, vertexGrey});  // 144
  const std::string colors = vertexGrey > 0 ? R"(, "COLOR_0": 2)" : "";
  auto number = [](float x) { return std::to_string(x); };
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
 "nodes": [{"name": "Strip", "mesh": 0}],
 "meshes": [{"name": "Strip", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1)" +
         colors + R"(}, "material": 0}]}],
 "materials": [{"name": "Textured", "pbrMetallicRoughness": {"baseColorFactor": [)" +
         number(factor[0]) + ", " + number(factor[1]) + ", " + number(factor[2]) +
         R"(, 1], "baseColorTexture": {"index": 0}}}],
 "textures": [{"source": 0, "sampler": 0}],
 "samplers": [)" + sampler + R"(],
 "images": [)" + image + R"(],
 "buffers": [{"byteLength": 384, "uri": "data:application/octet-stream;base64,)" + base64(buffer) +
         R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 144},
                 {"buffer": 0, "byteOffset": 144, "byteLength": 96},
                 {"buffer": 0, "byteOffset": 240, "byteLength": 144}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 12, "type": "VEC3",
                "min": [0, 0, 0], "max": [7, 1, 0]},
               {"bufferView": 1, "componentType": 5126, "count": 12, "type": "VEC2"},
               {"bufferView": 2, "componentType": 5126, "count": 12, "type": "VEC3"}]})";
}

// The four triangles as OBJ with a material whose map_Kd is mapKd (OBJ's
// texture coordinates count v up from the image's bottom).
std::string texturedObj() {
  std::string obj = "mtllib model.mtl\no Strip\n";
  for (int t = 0; t < 4; ++t)
    for (const auto& c : corner3d)
      obj += "v " + std::to_string(c[0] + 2 * t) + " " + std::to_string(c[1]) + " 0\n";
  for (const auto& t : triangles)
    for (const auto& st : t.st) obj += "vt " + std::to_string(st[0]) + " " + std::to_string(1 - st[1]) + "\n";
  obj += "usemtl textured\n";
  for (int t = 0; t < 4; ++t) {
    obj += "f";
    for (int k = 1; k <= 3; ++k) obj += " " + std::to_string(3 * t + k) + "/" + std::to_string(3 * t + k);
    obj += "\n";
  }
  return obj;
}

std::string objMaterial(const std::string& mapKd) {
  return "newmtl textured\nKd 0.2 0.4 0.6\nmap_Kd " + mapKd + "\n";
}

std::string dataUri(const std::string& png) {
  return R"({"uri": "data:image/png;base64,)" + base64(png) + R"("})";
}

void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

const char* repeat = R"({})";
const char* clampS = R"({"wrapS": 33071})";

class ModelTextures : public testing::Test {
protected:
  void SetUp() override {
    outside = scenetest::makeTempFolder("model-textures-test");
    ASSERT_FALSE(outside.empty());
    dir = outside / "model";
    fs::create_directories(dir / "textures");
  }
  void TearDown() override {
    if (root) root->unref();
    fs::remove_all(outside);
  }

  void import(const std::string& name, const ModelImporter::Options& options = {}) {
    root = ModelImporter::read((dir / name).string(), statistics, options);
    ASSERT_NE(root, nullptr);
    root->ref();
    recorder.apply(root);
  }

  // The colour of every corner of triangle t, which all corners share.
  void expectTriangle(std::size_t t, const SbColor& color, float tolerance = 1e-4f) {
    ASSERT_LT(t, recorder.triangles.size());
    for (const auto& corner : recorder.triangles[t].corners)
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(corner.color[k], color[k], tolerance) << "triangle " << t << " component " << k;
  }

  fs::path outside, dir;
  SoSeparator* root = nullptr;
  ModelImporter::Statistics statistics;
  PrimitiveRecorder recorder;
};

struct TexturedFile {
  const char* name;
  // Writes the model (and its images) into the folder and gives its name.
  std::string (*write)(const fs::path& dir);
  SbColor expected[4];  // left, right, both, beyond
  float tolerance;
};

void PrintTo(const TexturedFile& c, std::ostream* os) { *os << c.name; }

class TexturedFaces : public ModelTextures, public testing::WithParamInterface<TexturedFile> {};

const SbColor purple(0.5f, 0, 0.5f);

// Each face whole (the triangle over both halves would be cut otherwise).
TEST_P(TexturedFaces, TakeTheTexturesMeanOverTheirArea) {
  ModelImporter::Options whole;
  whole.textureSplit = 0;
  import(GetParam().write(dir), whole);
  ASSERT_EQ(recorder.triangles.size(), 4u);
  for (std::size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(triangles[t].name);
    expectTriangle(t, GetParam().expected[t], GetParam().tolerance);
  }
  EXPECT_TRUE(statistics.leftOut.empty()) << statistics.leftOut.front();
  EXPECT_EQ(statistics.texturedFaces, 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TexturedFaces,
    testing::Values(
        TexturedFile{"GltfEmbeddedPng",
                     [](const fs::path& dir) {
                       writeFile(dir / "a.gltf", texturedGltf(dataUri(encodePng(quadrants())), repeat, white));
                       return std::string("a.gltf");
                     },
                     {red, blue, purple, red}, 1e-4f},
        TexturedFile{"GltfExternalPngClamped",
                     [](const fs::path& dir) {
                       writeFile(dir / "textures" / "q.png", encodePng(quadrants()));
                       writeFile(dir / "a.gltf", texturedGltf(R"({"uri": "textures/q.png"})", clampS, white));
                       return std::string("a.gltf");
                     },
                     {red, blue, purple, blue}, 1e-4f},
        // The factor and the vertex colours multiply the texture.
        TexturedFile{"GltfFactorAndVertexColours",
                     [](const fs::path& dir) {
                       writeFile(dir / "q.png", encodePng(quadrants()));
                       writeFile(dir / "a.gltf", texturedGltf(R"({"uri": "q.png"})", repeat, {0.5f, 1, 1}, 0.5f));
                       return std::string("a.gltf");
                     },
                     {{0.25f, 0, 0}, {0, 0, 0.5f}, {0.125f, 0, 0.25f}, {0.25f, 0, 0}}, 1e-4f},
        // The texture replaces Kd.
        TexturedFile{"ObjMapKdPng",
                     [](const fs::path& dir) {
                       writeFile(dir / "q.png", encodePng(quadrants()));
                       writeFile(dir / "model.mtl", objMaterial("q.png"));
                       writeFile(dir / "a.obj", texturedObj());
                       return std::string("a.obj");
                     },
                     {red, blue, purple, red}, 1e-4f},
        // 8 x 8 blocks of one colour each, which JPEG keeps nearly exactly.
        TexturedFile{"ObjMapKdJpegInASubfolder",
                     [](const fs::path& dir) {
                       TestImage big{16, 16, {}};
                       for (int y = 0; y < 16; ++y)
                         for (int x = 0; x < 16; ++x)
                           big.texels.push_back(y < 8 ? (x < 8 ? red : blue) : (x < 8 ? green : yellow));
                       writeFile(dir / "textures" / "q.jpg", encodeJpeg(big));
                       writeFile(dir / "model.mtl", objMaterial("textures\\q.jpg"));
                       writeFile(dir / "a.obj", texturedObj());
                       return std::string("a.obj");
                     },
                     {red, blue, purple, red}, 0.03f}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissingTexture {
  const char* name;
  std::string (*write)(const fs::path& dir, const fs::path& outside);
  const char* leftOut;  // the whole entry, with the folder's path as OUTSIDE
};

void PrintTo(const MissingTexture& c, std::ostream* os) { *os << c.name; }

class TextureNotRead : public ModelTextures, public testing::WithParamInterface<MissingTexture> {};

// The faces keep the material's colour, and the reference is named once
// with the reason.
TEST_P(TextureNotRead, IsNamedAndTheFacesKeepTheirMaterialColour) {
  import(GetParam().write(dir, outside));
  ASSERT_EQ(recorder.triangles.size(), 4u);
  for (std::size_t t = 0; t < 4; ++t) expectTriangle(t, {0.2f, 0.4f, 0.6f});
  std::string expected = GetParam().leftOut;
  if (auto at = expected.find("OUTSIDE"); at != std::string::npos)
    expected.replace(at, 7, outside.string());
  EXPECT_EQ(statistics.leftOut, std::vector<std::string>{expected});
  EXPECT_EQ(statistics.texturedFaces, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureNotRead,
    testing::Values(
        MissingTexture{"GltfUpAndOut",
                       [](const fs::path& dir, const fs::path& outside) {
                         writeFile(outside / "q.png", encodePng(quadrants()));
                         writeFile(dir / "a.gltf", texturedGltf(R"({"uri": "textures/../../q.png"})", repeat,
                                                                 {0.2f, 0.4f, 0.6f}));
                         return std::string("a.gltf");
                       },
                       "texture 'textures/../../q.png': refused: it lies outside the model's folder"},
        MissingTexture{"ObjAbsolutePathOutside",
                       [](const fs::path& dir, const fs::path& outside) {
                         writeFile(outside / "q.png", encodePng(quadrants()));
                         writeFile(dir / "model.mtl", objMaterial((outside / "q.png").string()));
                         writeFile(dir / "a.obj", texturedObj());
                         return std::string("a.obj");
                       },
                       "texture 'OUTSIDE/q.png': refused: it lies outside the model's folder"},
        MissingTexture{"ObjLinkLeadingOut",
                       [](const fs::path& dir, const fs::path& outside) {
                         writeFile(outside / "q.png", encodePng(quadrants()));
                         fs::create_symlink(outside / "q.png", dir / "link.png");
                         writeFile(dir / "model.mtl", objMaterial("link.png"));
                         writeFile(dir / "a.obj", texturedObj());
                         return std::string("a.obj");
                       },
                       "texture 'link.png': refused: it lies outside the model's folder"},
        MissingTexture{"GltfMissingFile",
                       [](const fs::path& dir, const fs::path&) {
                         writeFile(dir / "a.gltf", texturedGltf(R"({"uri": "gone.png"})", repeat,
                                                                 {0.2f, 0.4f, 0.6f}));
                         return std::string("a.gltf");
                       },
                       "texture 'gone.png': no such file"},
        MissingTexture{"ObjNotAnImage",
                       [](const fs::path& dir, const fs::path&) {
                         writeFile(dir / "q.png", "these are no pixels");
                         writeFile(dir / "model.mtl", objMaterial("q.png"));
                         writeFile(dir / "a.obj", texturedObj());
                         return std::string("a.obj");
                       },
                       "texture 'q.png': the image cannot be decoded (Image not of any known type, or corrupt)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A face over a texture whose halves differ, cut as the setting says: the
// pieces lie each over one quadrant and take its colour; a face over texels
// of one colour stays whole whatever the setting.
struct SplitCase {
  const char* name;
  int textureSplit;
  bool plain;              // the image all red
  std::size_t triangles;   // drawn
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class TextureSplit : public ModelTextures, public testing::WithParamInterface<SplitCase> {};

TEST_P(TextureSplit, CutsLargeFacesOverVariedTexelsOnly) {
  const SplitCase& c = GetParam();
  TestImage image{4, 4, {}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      image.texels.push_back(c.plain ? red : y < 2 ? (x < 2 ? red : blue) : (x < 2 ? green : yellow));
  writeFile(dir / "q.png", encodePng(image));
  // One triangle over the texture's upper left half: (0, 0), (1, 0), (0, 1) in glTF's terms.
  writeFile(dir / "model.mtl", objMaterial("q.png"));
  writeFile(dir / "a.obj",
        "mtllib model.mtl\nv 0 0 0\nv 4 0 0\nv 0 4 0\nvt 0 1\nvt 1 1\nvt 0 0\nusemtl textured\nf 1/1 2/2 3/3\n");
  ModelImporter::Options options;
  options.textureSplit = c.textureSplit;
  import("a.obj", options);
  ASSERT_EQ(recorder.triangles.size(), c.triangles);
  EXPECT_EQ(statistics.texturedFaces, c.triangles);
  if (c.triangles == 1) {
    // Whole, it covers the top left quadrant (1/4 of the image) and half of
    // the top right and bottom left ones (1/8 each): of its area 1/2, half
    // is red, a quarter blue and a quarter green.
    expectTriangle(0, c.plain ? red : SbColor(0.5f, 0.25f, 0.25f));
    return;
  }
  // Each piece's colour is the quadrant under its centre; in 3D x and y run
  // as the image's columns and rows from its top left (4 units the image).
  for (std::size_t t = 0; t < recorder.triangles.size(); ++t) {
    SbVec3f centre;
    for (const auto& corner : recorder.triangles[t].corners) centre = centre + corner.point * (1.0f / 3);
    const SbColor expected = centre[1] < 2 ? (centre[0] < 2 ? red : blue) : (centre[0] < 2 ? green : yellow);
    expectTriangle(t, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TextureSplit,
    testing::Values(SplitCase{"Never", 0, false, 1}, SplitCase{"InTwo", 2, false, 4},
                    // 4 texels across: no piece smaller than a texel.
                    SplitCase{"ByDefaultNoFinerThanTexels", 16, false, 16},
                    SplitCase{"PlainTextureStaysWhole", 16, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A glTF file with what a drawing cannot show: a morph target, an
// animation, and two materials naming one missing image; and a point and a
// spot light, which the drawing shows, so they are not named.
TEST_F(ModelTextures, LeftOutFeaturesAreNamedOnceEach) {
  std::string buffer;
  append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0});   // positions, 36 bytes
  append<float>(buffer, {0, 0, 1, 0, 0, 1, 0, 0, 1});   // the target's offsets, 36 bytes
  append<float>(buffer, {0, 1});                        // key times, 8 bytes
  append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1});      // rotations, 32 bytes
  append<float>(buffer, {0, 0, 0, 0, 0, 0});            // uv, 24 bytes
  writeFile(dir / "a.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1, 2]}],
 "extensionsUsed": ["KHR_lights_punctual"],
 "extensions": {"KHR_lights_punctual": {"lights": [{"name": "Bulb", "type": "point"},
   {"name": "Beam", "type": "spot", "spot": {}}]}},
 "nodes": [{"name": "Shape", "mesh": 0}, {"name": "Bulb", "extensions": {"KHR_lights_punctual": {"light": 0}}},
           {"name": "Beam", "extensions": {"KHR_lights_punctual": {"light": 1}}}],
 "meshes": [{"name": "Blob", "primitives": [
    {"attributes": {"POSITION": 0, "TEXCOORD_0": 4}, "targets": [{"POSITION": 1}], "material": 0},
    {"attributes": {"POSITION": 0, "TEXCOORD_0": 4}, "material": 1}]}],
 "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}},
               {"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
 "textures": [{"source": 0}], "images": [{"uri": "gone.png"}],
 "animations": [{"name": "Turn", "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}],
                 "samplers": [{"input": 2, "output": 3}]}],
 "buffers": [{"byteLength": 136, "uri": "data:application/octet-stream;base64,)" + base64(buffer) + R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                 {"buffer": 0, "byteOffset": 72, "byteLength": 8}, {"buffer": 0, "byteOffset": 80, "byteLength": 32},
                 {"buffer": 0, "byteOffset": 112, "byteLength": 24}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
               {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 1], "max": [0, 0, 1]},
               {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
               {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC4"},
               {"bufferView": 4, "componentType": 5126, "count": 3, "type": "VEC2"}]})");
  import("a.gltf");
  EXPECT_EQ(recorder.triangles.size(), 2u);  // still drawn, in their plain colour
  // Assimp names each primitive of a glTF mesh after the mesh and its number.
  const std::vector<std::string> expected = {"texture 'gone.png': no such file",
                                             "morph targets of mesh 'Blob-0'", "animation 'Turn'"};
  EXPECT_EQ(statistics.leftOut, expected);
}

}  // namespace

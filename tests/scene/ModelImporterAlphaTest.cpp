// Tests of ModelImporter's alpha: a face's from its material, vertex colours and texture, as glTF's alpha modes and PLY give them.
#include "scene/ModelImporter.h"
#include "scene/SoSeparator.h"

#include "scene/PrimitiveRecorder.h"
#include "scene/SeeThroughModels.h"
#include "scene/TempFolder.h"
#include "scene/TestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace scenetest;

namespace {

// A 2 x 2 red image, every texel of alpha 128 in 255.
std::string halfClearPng() {
  const SbColor red(1, 0, 0);
  // 128 / 255 is about 0.50196, which the test's tolerance of 1e-4 tells apart from a plain 0.5.
  return encodePng({2, 2, {red, red, red, red}, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}});
}

// The red quad's two triangles as PLY, with vertex alpha when alpha is 0..255.
std::string redQuadPly(int alpha) {
  std::string ply = "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
                    "property float z\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n";
  // Zero is a real alpha and still gets its column; -1 leaves it out. The property follows blue
  // because each vertex row ends with the alpha.
  if (alpha >= 0) ply += "property uchar alpha\n";
  ply += "element face 2\nproperty list uchar int vertex_indices\nend_header\n";
  // All four corners share this ending, so a face's mean alpha is the one given: 128 makes rows
  // such as "1 0 0 255 0 0 128".
  const std::string colour = alpha >= 0 ? " 255 0 0 " + std::to_string(alpha) + "\n" : " 255 0 0\n";
  for (const char* corner : {"0 0 0", "1 0 0", "1 1 0", "0 1 0"}) ply += corner + colour;
  return ply + "3 0 1 2\n3 0 2 3\n";
}

// One model file and what must be drawn of it. The length of alphas counts too: an empty list
// means that neither triangle is drawn.
struct AlphaCase {
  const char* name;
  const char* file;
  std::string content;
  std::vector<float> alphas;  // of the triangles drawn, in order
};

class ModelAlpha : public testing::Test {
protected:
  void SetUp() override {
    dir = scenetest::makeTempFolder("model-alpha-test");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

// MaskDefaultCutoff leaves the cutoff out and expects glTF's default of 0.5, so its faces of alpha
// 0.25 are not drawn.
SeeThroughQuad quad(const char* mode, float opacity, std::vector<float> vertexAlphas = {},
                    std::string png = "", float cutoff = -1) {
  SeeThroughQuad q;
  q.alphaMode = mode;
  q.opacity = opacity;
  q.vertexAlphas = std::move(vertexAlphas);
  q.png = std::move(png);
  q.cutoff = cutoff;
  return q;
}

TEST_F(ModelAlpha, FaceAlphaIsMaterialTimesVertexColoursTimesTexture) {
  // The faces take corners 0 1 2 and 0 2 3, so ramp gives them 0.4 and 0.6. MaskByVertexAlpha's
  // cutoff of 0.5 drops the first and draws the second opaque, hence its single 1.
  const std::vector<float> half(4, 0.5f), ramp = {0.1f, 0.4f, 0.7f, 1.0f};
  // Lies between the texture masks' cutoffs of 0.4 and 0.6, so one keeps both faces and the other
  // none.
  const float texture = 128 / 255.0f;
  SeeThroughQuad rgb = quad("BLEND", 1);
  rgb.vertexRgb = true;
  const AlphaCase cases[] = {
      {"VertexAlpha", "v.gltf", seeThroughGltf(quad("BLEND", 1, half), false), {0.5f, 0.5f}},
      {"VertexTimesMaterial", "vm.gltf", seeThroughGltf(quad("BLEND", 0.5f, half), false),
       {0.25f, 0.25f}},
      // Each face the mean of its corners': (0.1 + 0.4 + 0.7) / 3, (0.1 + 0.7 + 1) / 3.
      {"MeanOfTheCorners", "ramp.gltf", seeThroughGltf(quad("BLEND", 1, ramp), false), {0.4f, 0.6f}},
      // Assimp gives RGB colours alpha 0: they carry none.
      {"RgbColoursAreOpaque", "rgb.gltf", seeThroughGltf(rgb, false), {1, 1}},
      {"OpaqueModeIgnoresVertexAlpha", "o.gltf", seeThroughGltf(quad("OPAQUE", 1, half), false), {1, 1}},
      {"Texture", "t.gltf", seeThroughGltf(quad("BLEND", 1, {}, halfClearPng()), false),
       {texture, texture}},
      {"TextureTimesVertexAndMaterial", "tvm.gltf",
       seeThroughGltf(quad("BLEND", 0.5f, half, halfClearPng()), false),
       {texture / 4, texture / 4}},
      {"OpaqueModeIgnoresTextureAlpha", "to.gltf",
       seeThroughGltf(quad("OPAQUE", 1, {}, halfClearPng()), false), {1, 1}},
      // Masked: a face below the cutoff is left out, the others are opaque.
      {"MaskByVertexAlpha", "m.gltf", seeThroughGltf(quad("MASK", 1, ramp, "", 0.5f), false), {1}},
      {"MaskDefaultCutoff", "md.gltf", seeThroughGltf(quad("MASK", 0.25f), false), {}},
      {"MaskByTexture", "mt.gltf", seeThroughGltf(quad("MASK", 1, {}, halfClearPng(), 0.6f), false),
       {}},
      {"MaskKeepsTextureAboveCutoff", "mk.gltf",
       seeThroughGltf(quad("MASK", 1, {}, halfClearPng(), 0.4f), false), {1, 1}},
      {"PlyAlpha", "a.ply", redQuadPly(128), {texture, texture}},
      {"PlyWithoutAlpha", "rgb.ply", redQuadPly(-1), {1, 1}},
  };
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the file is written out before
    // it is read.
    std::ofstream(dir / c.file, std::ios::binary) << c.content;
    SoSeparator* root = ModelImporter::read((dir / c.file).string());
    ASSERT_NE(root, nullptr);
    root->ref();
    PrimitiveRecorder recorder;
    recorder.apply(root);
    // Released before the assertion on the count, which leaves the test when it fails and would
    // otherwise keep the scene referenced.
    root->unref();
    // Guards the indexing below, and is the whole check where nothing should be drawn.
    ASSERT_EQ(recorder.triangles.size(), c.alphas.size());
    for (std::size_t t = 0; t < c.alphas.size(); ++t) {
      EXPECT_NEAR(recorder.triangles[t].style.alpha, c.alphas[t], 1e-4f) << "triangle " << t;
      // Transparency must show in the style's alpha alone: the colour stays full red.
      const SbColor& colour = recorder.triangles[t].corners[0].color;
      EXPECT_NEAR(colour[0], 1, 1e-4f);
      EXPECT_NEAR(colour[1] + colour[2], 0, 1e-4f);
    }
  }
}

}  // namespace

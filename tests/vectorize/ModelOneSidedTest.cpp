// Tests of one-sided faces from a model: a glTF quad that turns its back to the camera hides what lies behind it only when its material is double sided.
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "scene/ModelImporter.h"
#include "scene/SoSeparator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace scenetest;
using namespace vectorizetest;

namespace {

// A red quad at z 0 facing +z, and over it at z 0.5 a blue one wound the
// other way, facing -z; each material double sided or not; mirrored: the
// node mirrors x, which turns the way the faces wind but not where they face.
void writeQuads(TempDir& dir, bool redDoubleSided, bool blueDoubleSided, bool mirrored) {
  const float points[] = {-0.5f, -0.5f, 0,    0.5f, -0.5f, 0,    0.5f, 0.5f, 0,    -0.5f, 0.5f, 0,
                          -0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  const std::uint32_t corners[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  std::string bin(sizeof points + sizeof corners, '\0');
  std::memcpy(bin.data(), points, sizeof points);
  std::memcpy(bin.data() + sizeof points, corners, sizeof corners);
  writeFile(dir.file("quads.bin"), bin);
  auto sides = [](bool both) { return both ? "true" : "false"; };
  std::string gltf = R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
 "nodes": [{"mesh": 0)";
  if (mirrored) gltf += R"(, "scale": [-1, 1, 1])";
  gltf += R"(}],
 "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0},
                            {"attributes": {"POSITION": 0}, "indices": 2, "material": 1}]}],
 "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}, "doubleSided": )";
  gltf += sides(redDoubleSided);
  gltf += R"(},
               {"pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]}, "doubleSided": )";
  gltf += sides(blueDoubleSided);
  gltf += R"(}],
 "buffers": [{"uri": "quads.bin", "byteLength": 144}],
 "bufferViews": [{"buffer": 0, "byteLength": 96}, {"buffer": 0, "byteOffset": 96, "byteLength": 48}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 8, "type": "VEC3",
                "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0.5]},
               {"bufferView": 1, "componentType": 5125, "count": 6, "type": "SCALAR"},
               {"bufferView": 1, "byteOffset": 24, "componentType": 5125, "count": 6, "type": "SCALAR"}]})";
  writeFile(dir.file("quads.gltf"), gltf);
}

TEST(ModelOneSided, AFaceTurnedAwayHidesOnlyWhenDoubleSided) {
  struct Case {
    const char* name;
    bool redDoubleSided, blueDoubleSided, mirrored;
    bool blueShows;
  };
  const Case cases[] = {
      {"single sided", false, false, false, false},
      {"the far one double sided", true, false, false, false},
      {"the near one double sided", false, true, false, true},
      {"single sided, mirrored", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeQuads(dir, c.redDoubleSided, c.blueDoubleSided, c.mirrored);
    for (bool plain : {true, false}) {
      SCOPED_TRACE(plain ? "glTF reader" : "Assimp");
      ModelImporter::Statistics statistics;
      ModelImporter::Options options;
      options.readPlainGltf = plain;
      SoSeparator* root = squareCameraRoot();
      root->addChild(ModelImporter::read(dir.file("quads.gltf"), statistics, options));
      RecordingAction action;
      setUpSquarePage(action);
      action.apply(root);
      root->unref();
      const Recording picture = parse(action.log);
      const std::optional<SbColor> centre = colourAt(picture.fills, paperOf(0, 0));
      ASSERT_TRUE(centre.has_value());
      // Lit by the headlight, straight on: the material's own colour.
      EXPECT_TRUE(near(*centre, c.blueShows ? SbColor(0, 0, 1) : SbColor(1, 0, 0), 0.02f))
          << (*centre)[0] << " " << (*centre)[1] << " " << (*centre)[2];
    }
  }
}

}  // namespace

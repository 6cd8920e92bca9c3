// Tests of ModelImporter: OBJ, STL, PLY and glTF files written here, read into nodes and drawn by a recording action.
#include "scene/ModelFileCheck.h"
#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SbBox3f.h"
#include "scene/SoAmbientLight.h"
#include "scene/SoBoundingBoxAction.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoPointLight.h"
#include "scene/SoSeparator.h"
#include "scene/SoShapeHints.h"
#include "scene/SoSpotLight.h"

#include "scene/GltfFiles.h"
#include "scene/PrimitiveRecorder.h"
#include "scene/TempFolder.h"
#include "scene/TestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace scenetest;

namespace {

// The header of a little-endian binary PLY of float corners and faces
// listing their corners' indices.
std::string binaryPlyHeader(int vertices, int faces) {
  std::string header = "ply\nformat binary_little_endian 1.0\nelement vertex ";
  header += std::to_string(vertices);
  header += "\nproperty float x\nproperty float y\nproperty float z\nelement face ";
  header += std::to_string(faces);
  header += "\nproperty list uchar int vertex_indices\nend_header\n";
  return header;
}

// A glTF 2.0 file with its buffer inside: a quad with vertex colours and an
// unlit material under Parent (moved 10 along x) / Child (turned a quarter
// about z); a line strip in a red lit material under Child / Lines (scaled
// by 2); the same quad again under Again; a camera node moved 5 along z; a
// directional light turned to shine down. cameraJson is the camera.
std::string gltf(const std::string& cameraJson) {
  std::string buffer;
  append<float>(buffer, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});  // quad corners, 48 bytes
  append<float>(buffer, {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1});  // their colours, 48 bytes
  append<uint16_t>(buffer, {0, 1, 2, 0, 2, 3, 0});               // indices and a pad, 14 bytes
  append<float>(buffer, {0, 0, 0, 1, 0, 0, 1, 1, 0});            // the strip, 36 bytes
  return R"({
 "asset": {"version": "2.0"},
 "extensionsUsed": ["KHR_materials_unlit", "KHR_lights_punctual"],
 "extensions": {"KHR_lights_punctual": {"lights": [
   {"type": "directional", "color": [1, 0.5, 0.25], "intensity": 2}]}},
 "scene": 0,
 "scenes": [{"nodes": [0, 3, 4, 5]}],
 "nodes": [
   {"name": "Parent", "translation": [10, 0, 0], "children": [1]},
   {"name": "Child", "rotation": [0, 0, 0.70710678, 0.70710678], "mesh": 0, "children": [2]},
   {"name": "Lines", "mesh": 1, "scale": [2, 2, 2]},
   {"name": "Cam", "translation": [0, 0, 5], "camera": 0},
   {"name": "Sun", "rotation": [-0.70710678, 0, 0, 0.70710678],
    "extensions": {"KHR_lights_punctual": {"light": 0}}},
   {"name": "Again", "translation": [0, 0, -20], "mesh": 0}
 ],
 "cameras": [)" + cameraJson + R"(],
 "meshes": [
   {"name": "Quad", "primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}, "indices": 2,
                                    "material": 0}]},
   {"name": "Strip", "primitives": [{"attributes": {"POSITION": 3}, "mode": 3, "material": 1}]}
 ],
 "materials": [
   {"name": "Flat", "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.4, 0.6, 1]},
    "extensions": {"KHR_materials_unlit": {}}},
   {"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [0.9, 0.1, 0.1, 1]}}
 ],
 "buffers": [{"byteLength": 146, "uri": "data:application/octet-stream;base64,)" +
         base64(buffer) + R"("}],
 "bufferViews": [
   {"buffer": 0, "byteOffset": 0, "byteLength": 48},
   {"buffer": 0, "byteOffset": 48, "byteLength": 48},
   {"buffer": 0, "byteOffset": 96, "byteLength": 12},
   {"buffer": 0, "byteOffset": 110, "byteLength": 36}],
 "accessors": [
   {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
    "min": [0, 0, 0], "max": [1, 1, 0]},
   {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
   {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"},
   {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC3",
    "min": [0, 0, 0], "max": [1, 1, 0]}]
})";
}

// The colours the files give the corners of their unit quads: red, green and
// blue at (0, 0), (1, 0) and (1, 1), and fourth at (0, 1).
SbColor quadColor(float x, float y, const SbColor& fourth) {
  if (y < 0.5f) return x < 0.5f ? SbColor(1, 0, 0) : SbColor(0, 1, 0);
  return x < 0.5f ? fourth : SbColor(0, 0, 1);
}

const char* perspectiveCamera =
    R"({"type": "perspective", "perspective": {"yfov": 0.8, "aspectRatio": 1.5, "znear": 0.1, "zfar": 100}})";

class ModelImport : public testing::Test {
protected:
  void SetUp() override {
    dir = scenetest::makeTempFolder("model-import-test");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    if (root) root->unref();
    fs::remove_all(dir);
  }

  std::string write(const std::string& name, const std::string& content) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // Reads the file, keeps the scene for the test and records its drawing.
  void import(const std::string& name) {
    root = ModelImporter::read((dir / name).string());
    ASSERT_NE(root, nullptr);
    root->ref();
    recorder.apply(root);
  }

  // The first node of type T in the scene, depth first, or nullptr.
  template <typename T>
  static T* find(SoNode* node) {
    if (auto found = dynamic_cast<T*>(node)) return found;
    if (auto group = dynamic_cast<SoGroup*>(node))
      for (int i = 0; i < group->getNumChildren(); ++i)
        if (T* found = find<T>(group->getChild(i))) return found;
    return nullptr;
  }

  static SoNode* findNamed(SoNode* node, const char* name) {
    if (node->getName() == name) return node;
    if (auto group = dynamic_cast<SoGroup*>(node))
      for (int i = 0; i < group->getNumChildren(); ++i)
        if (SoNode* found = findNamed(group->getChild(i), name)) return found;
    return nullptr;
  }

  fs::path dir;
  SoSeparator* root = nullptr;
  PrimitiveRecorder recorder;
};

TEST_F(ModelImport, ObjKeepsTheConcaveFaceWholeWithItsMaterials) {
  write("model.mtl", "newmtl red\nKd 1 0 0\nnewmtl glow\nKd 0 0 0\nKe 0 1 0\n");
  write("model.obj",
        "mtllib model.mtl\no thing\n"
        "v 0 0 0\nv 2 0 0\nv 2 2 0\nv 1 1 0\nv 0 2 0\nv 5 5 5\nv 6 5 5\n"
        "usemtl red\nf 1 2 3 4 5\n"
        "usemtl glow\nl 1 2 3\np 6 7\n");
  import("model.obj");

  // The five-cornered face, notched at (1, 1): three triangles that carry
  // its five sides and lie within it.
  ASSERT_EQ(recorder.triangles.size(), 3u);
  float area = 0;
  int sides = 0;
  for (const auto& t : recorder.triangles) {
    area += (t.corners[1].point - t.corners[0].point)
                .cross(t.corners[2].point - t.corners[0].point)[2] / 2;
    sides += __builtin_popcount(t.edgeMask);
    expectColor(t.corners[0].color, {1, 0, 0});
    // An OBJ says nothing of sides: both are drawn.
    EXPECT_EQ(t.style.facing, SoPrimitiveStyle::BOTH_SIDES);
    EXPECT_TRUE(t.style.lit);
  }
  EXPECT_FLOAT_EQ(area, 3);
  EXPECT_EQ(sides, 5);

  // The line through three corners is one polyline; it and the points glow
  // green, unlit.
  ASSERT_EQ(recorder.polylines.size(), 1u);
  const auto& line = recorder.polylines[0];
  ASSERT_EQ(line.corners.size(), 3u);
  expectNear(line.corners[2].point, {2, 2, 0});
  expectColor(line.corners[0].color, {0, 1, 0});
  EXPECT_FALSE(line.style.lit);
  ASSERT_EQ(recorder.points.size(), 2u);
  expectNear(recorder.points[1].vertex.point, {6, 5, 5});
  expectColor(recorder.points[1].vertex.color, {0, 1, 0});
  EXPECT_FALSE(recorder.points[1].style.lit);
  EXPECT_TRUE(recorder.cameras.empty());
  EXPECT_TRUE(recorder.lights.empty());
}

TEST_F(ModelImport, StlAsciiAndBinaryTakeTheDefaultColour) {
  write("ascii.stl",
        "solid t\n"
        "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
        "endfacet\n"
        "facet normal 0 0 1\nouter loop\nvertex 1 0 0\nvertex 1 1 0\nvertex 0 1 0\nendloop\n"
        "endfacet\nendsolid t\n");
  std::string binary(80, '\0');
  append<uint32_t>(binary, {1});
  append<float>(binary, {0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 3, 0});
  append<uint16_t>(binary, {0});
  write("binary.stl", binary);

  import("ascii.stl");
  ASSERT_EQ(recorder.triangles.size(), 2u);
  expectNear(recorder.triangles[1].corners[1].point, {1, 1, 0});
  EXPECT_EQ(find<SoMaterial>(root), nullptr);
  expectColor(recorder.triangles[1].corners[2].color, {0.8f, 0.8f, 0.8f});
  EXPECT_EQ(find<SoShapeHints>(root), nullptr);

  root->unref();
  root = nullptr;
  recorder.triangles.clear();
  import("binary.stl");
  ASSERT_EQ(recorder.triangles.size(), 1u);
  expectNear(recorder.triangles[0].corners[1].point, {3, 0, 0});
}

TEST_F(ModelImport, PlyVertexColoursAreBoundPerVertex) {
  write("colors.ply",
        "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
        "property float z\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n"
        "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
        "0 0 0 255 0 0\n1 0 0 0 255 0\n1 1 0 0 0 255\n0 1 0 255 255 0\n4 0 1 2 3\n");
  import("colors.ply");
  ASSERT_EQ(recorder.triangles.size(), 2u);
  for (const auto& t : recorder.triangles)
    for (const auto& corner : t.corners)
      expectColor(corner.color, quadColor(corner.point[0], corner.point[1], {1, 1, 0}));
}

TEST_F(ModelImport, GltfHierarchyPlacesTheMeshesInTheWorld) {
  write("scene.gltf", gltf(perspectiveCamera));
  import("scene.gltf");

  // The quad is drawn twice: turned and moved to x 10, and again at z -20.
  ASSERT_EQ(recorder.triangles.size(), 4u);
  SbBox3f first, again;
  for (int i = 0; i < 2; ++i)
    for (const auto& c : recorder.triangles[i].corners) first.extendBy(c.point);
  for (int i = 2; i < 4; ++i)
    for (const auto& c : recorder.triangles[i].corners) again.extendBy(c.point);
  expectNear(first.getMin(), {9, 0, 0});
  expectNear(first.getMax(), {10, 1, 0});
  expectNear(again.getMin(), {0, 0, -20});
  expectNear(again.getMax(), {1, 1, -20});
  // The strip, scaled by 2 within the turned child: one polyline (2,0)-(2,2)-(0,2)
  // around x 10.
  ASSERT_EQ(recorder.polylines.size(), 1u);
  const auto& strip = recorder.polylines[0];
  ASSERT_EQ(strip.corners.size(), 3u);
  expectNear(strip.corners[0].point, {10, 0, 0});
  expectNear(strip.corners[1].point, {10, 2, 0});
  expectNear(strip.corners[2].point, {8, 2, 0});

  // The mesh used by two nodes is one node with two parents.
  SoNode* quad = findNamed(root, "Quad");
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->getRefCount(), 2);
  EXPECT_NE(findNamed(root, "Parent"), nullptr);
  EXPECT_NE(findNamed(root, "Child"), nullptr);
}

TEST_F(ModelImport, GltfColoursAndUnlitMaterials) {
  write("scene.gltf", gltf(perspectiveCamera));
  import("scene.gltf");
  ASSERT_EQ(recorder.triangles.size(), 4u);
  // Vertex colours replace the base colour; the unlit material is unshaded.
  const auto& t = recorder.triangles[0];
  EXPECT_FALSE(t.style.lit);
  for (const auto& corner : t.corners) {
    // World (10 - y, x) is the quad's corner (x, y), turned and moved.
    expectColor(corner.color, quadColor(corner.point[1], 10 - corner.point[0], {1, 1, 1}));
  }
  // The strip keeps its lit red material.
  ASSERT_EQ(recorder.polylines.size(), 1u);
  expectColor(recorder.polylines[0].corners[0].color, {0.9f, 0.1f, 0.1f});
  EXPECT_TRUE(recorder.polylines[0].style.lit);
  auto model = find<SoLightModel>(root);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->model, SoLightModel::BASE_COLOR);
}

TEST_F(ModelImport, GltfCameraIsPlacedOnceByItsNode) {
  write("scene.gltf", gltf(perspectiveCamera));
  import("scene.gltf");
  ASSERT_EQ(recorder.cameras.size(), 1u);
  ASSERT_EQ(root->getChild(0), recorder.cameras[0].camera);  // before everything drawn
  auto camera = dynamic_cast<const SoPerspectiveCamera*>(recorder.cameras[0].camera);
  ASSERT_NE(camera, nullptr);
  const SbMatrix toWorld = recorder.cameras[0].toWorld * camera->getCameraMatrix();
  expectNear(toWorld.multVecMatrix({0, 0, 0}), {0, 0, 5});  // not 10: the translation counts once
  expectNear(toWorld.multDirMatrix({0, 0, -1}), {0, 0, -1});
  expectNear(toWorld.multDirMatrix({0, 1, 0}), {0, 1, 0});
  EXPECT_NEAR(camera->heightAngle, 0.8f, 1e-6f);
  EXPECT_NEAR(camera->aspectRatio, 1.5f, 1e-6f);
  EXPECT_NEAR(camera->nearDistance, 0.1f, 1e-6f);
  EXPECT_NEAR(camera->farDistance, 100, 1e-4f);
}

TEST_F(ModelImport, GltfOrthographicCameraKeepsItsHeight) {
  write("ortho.gltf", gltf(R"({"type": "orthographic", "orthographic": {"xmag": 3, "ymag": 2, "znear": 0.5, "zfar": 50}})"));
  import("ortho.gltf");
  ASSERT_EQ(recorder.cameras.size(), 1u);
  auto camera = dynamic_cast<const SoOrthographicCamera*>(recorder.cameras[0].camera);
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->height, 4, 1e-5f);  // twice ymag
  EXPECT_NEAR(camera->aspectRatio, 1.5f, 1e-6f);
  expectNear((recorder.cameras[0].toWorld * camera->getCameraMatrix()).multVecMatrix({0, 0, 0}),
             {0, 0, 5});
}

TEST_F(ModelImport, GltfDirectionalLightShinesDownWithItsIntensityApart) {
  write("scene.gltf", gltf(perspectiveCamera));
  import("scene.gltf");
  ASSERT_EQ(recorder.lights.size(), 1u);
  auto light = dynamic_cast<const SoDirectionalLight*>(recorder.lights[0].light);
  ASSERT_NE(light, nullptr);
  expectNear(recorder.lights[0].toWorld.multDirMatrix(light->direction), {0, -1, 0});
  expectColor(light->color, {1, 0.5f, 0.25f});
  EXPECT_NEAR(light->intensity, 2, 1e-6f);
  EXPECT_TRUE(light->on);
}

// A glTF file with one triangle and a point light Bulb at (1, 2, 3), a spot
// light Beam at (0, 0, 4) turned to shine down -y with cones of 0.3 and
// 0.6 rad from its axis and a range of 10.
std::string punctualLights() {
  std::string buffer;
  append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1, 2]}],
 "extensionsUsed": ["KHR_lights_punctual"],
 "extensions": {"KHR_lights_punctual": {"lights": [
   {"name": "Bulb", "type": "point", "color": [1, 0.5, 0.5], "intensity": 3},
   {"name": "Beam", "type": "spot", "intensity": 0.5, "range": 10,
    "spot": {"innerConeAngle": 0.3, "outerConeAngle": 0.6}}]}},
 "nodes": [{"name": "Shape", "mesh": 0},
   {"name": "Bulb", "translation": [1, 2, 3], "extensions": {"KHR_lights_punctual": {"light": 0}}},
   {"name": "Beam", "translation": [0, 0, 4], "rotation": [-0.70710678, 0, 0, 0.70710678],
    "extensions": {"KHR_lights_punctual": {"light": 1}}}],
 "meshes": [{"name": "T", "primitives": [{"attributes": {"POSITION": 0}}]}],
 "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
         base64(buffer) + R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 0]}]})";
}

TEST_F(ModelImport, GltfPointAndSpotLightsStandWhereTheirNodesPutThem) {
  write("lights.gltf", punctualLights());
  ModelImporter::Statistics statistics;
  root = ModelImporter::read((dir / "lights.gltf").string(), statistics);
  root->ref();
  recorder.apply(root);
  EXPECT_TRUE(statistics.leftOut.empty()) << statistics.leftOut.front();
  ASSERT_EQ(recorder.lights.size(), 2u);

  auto bulb = dynamic_cast<const SoPointLight*>(recorder.lights[0].light);
  ASSERT_NE(bulb, nullptr);
  EXPECT_EQ(bulb->getName(), "Bulb");
  expectNear(recorder.lights[0].toWorld.multVecMatrix(bulb->location), {1, 2, 3});
  expectColor(bulb->color, {1, 0.5f, 0.5f});
  EXPECT_NEAR(bulb->intensity, 3, 1e-6f);
  // glTF's lights follow the inverse square law, to their range if any.
  expectNear(bulb->attenuation, {0, 0, 1});
  EXPECT_EQ(bulb->range, 0);

  auto beam = dynamic_cast<const SoSpotLight*>(recorder.lights[1].light);
  ASSERT_NE(beam, nullptr);
  const SbMatrix& toWorld = recorder.lights[1].toWorld;
  expectNear(toWorld.multVecMatrix(beam->location), {0, 0, 4});
  expectNear(toWorld.multDirMatrix(beam->direction), {0, -1, 0});
  EXPECT_NEAR(beam->beamWidth, 0.3f, 1e-6f);
  EXPECT_NEAR(beam->cutOffAngle, 0.6f, 1e-6f);
  EXPECT_EQ(beam->dropOffRate, 0);
  EXPECT_EQ(beam->range, 10);
  expectColor(beam->color, {0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(beam->intensity, 1, 1e-6f);
}

// One red triangle in a material of the alpha mode and base colour alpha given.
std::string seeThroughGltf(const char* mode, float alpha) {
  std::string buffer;
  append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  return std::string(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
 "nodes": [{"name": "Shape", "mesh": 0}],
 "meshes": [{"name": "T", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
 "materials": [{"name": "Glass", "alphaMode": ")") + mode +
         R"(", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, )" + std::to_string(alpha) +
         R"(]}}],
 "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
         base64(buffer) + R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 0]}]})";
}

struct OpacityCase {
  const char* name;
  const char* file;
  std::string content;
  std::string library;  // an OBJ's material library, a.mtl
  float alpha;
};

TEST_F(ModelImport, MaterialOpacityBecomesTheFacesAlpha) {
  const std::string obj = "mtllib a.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m\nf 1 2 3\n";
  const OpacityCase cases[] = {
      {"GltfBlend", "blend.gltf", seeThroughGltf("BLEND", 0.5f), "", 0.5f},
      // glTF's opaque mode ignores the alpha; its mask mode draws a face at
      // or above the cutoff (0.5 by default) opaque.
      {"GltfOpaque", "opaque.gltf", seeThroughGltf("OPAQUE", 0.5f), "", 1},
      {"GltfMask", "mask.gltf", seeThroughGltf("MASK", 0.75f), "", 1},
      {"ObjDissolve", "d.obj", obj, "newmtl m\nKd 1 0 0\nd 0.25\n", 0.25f},
      {"ObjOpaque", "o.obj", obj, "newmtl m\nKd 1 0 0\nd 1\n", 1},
  };
  for (const OpacityCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.library.empty()) write("a.mtl", c.library);
    write(c.file, c.content);
    if (root) root->unref();
    root = nullptr;
    recorder.triangles.clear();
    import(c.file);
    ASSERT_EQ(recorder.triangles.size(), 1u);
    EXPECT_NEAR(recorder.triangles[0].style.alpha, c.alpha, 1e-6f);
    expectColor(recorder.triangles[0].corners[0].color, {1, 0, 0});
  }
}

// Collada's reader gives an ambient light its colour as the ambient one.
TEST_F(ModelImport, ColladaAmbientLightKeepsItsColour) {
  write("sky.dae", R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset><unit name="meter" meter="1"/><up_axis>Z_UP</up_axis></asset>
  <library_lights>
    <light id="Sky" name="Sky"><technique_common><ambient><color>0.2 0.3 0.4</color></ambient></technique_common></light>
  </library_lights>
  <library_geometries><geometry id="tri" name="tri"><mesh>
    <source id="p"><float_array id="pa" count="9">0 0 0 1 0 0 0 1 0</float_array>
      <technique_common><accessor source="#pa" count="3" stride="3"><param name="X" type="float"/>
        <param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>
    <vertices id="v"><input semantic="POSITION" source="#p"/></vertices>
    <triangles count="1"><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2</p></triangles>
  </mesh></geometry></library_geometries>
  <library_visual_scenes><visual_scene id="S">
    <node id="SkyNode" name="Sky"><instance_light url="#Sky"/></node>
    <node id="T" name="T"><instance_geometry url="#tri"/></node>
  </visual_scene></library_visual_scenes>
  <scene><instance_visual_scene url="#S"/></scene>
</COLLADA>
)");
  import("sky.dae");
  ASSERT_EQ(recorder.lights.size(), 1u);
  auto sky = dynamic_cast<const SoAmbientLight*>(recorder.lights[0].light);
  ASSERT_NE(sky, nullptr);
  expectColor(sky->color, {0.2f, 0.3f, 0.4f});
  EXPECT_EQ(sky->intensity, 1);
  EXPECT_EQ(recorder.triangles.size(), 1u);
}

// Two triangles that share the side (1, 0)-(0, 1), the first red, the second
// blue, each with three vertices of its own that carry its colour: how files
// give each face a colour through its vertices.
const float twoFaces[6][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const SbColor faceColors[2] = {SbColor(1, 0, 0), SbColor(0, 0, 1)};

// Their coordinates and colours as one glTF buffer.
std::string twoFacesBuffer(bool byteColors) {
  std::string buffer;
  for (const auto& p : twoFaces) append<float>(buffer, {p[0], p[1], p[2]});  // 72 bytes
  for (int v = 0; v < 6; ++v) {
    const SbColor& c = faceColors[v / 3];
    if (byteColors)  // normalised unsigned bytes with alpha, 24 bytes
      append<uint8_t>(buffer, {static_cast<uint8_t>(c[0] * 255), static_cast<uint8_t>(c[1] * 255),
                               static_cast<uint8_t>(c[2] * 255), 255});
    else  // 72 bytes
      append<float>(buffer, {c[0], c[1], c[2]});
  }
  return buffer;
}

// bufferUri: where the buffer lies; empty for the buffer inside the file.
std::string twoFacesGltf(bool byteColors, const std::string& bufferUri = "") {
  const std::string buffer = twoFacesBuffer(byteColors);
  const std::string colorBytes = byteColors ? "24" : "72";
  const std::string colorAccessor =
      byteColors ? R"("componentType": 5121, "normalized": true, "count": 6, "type": "VEC4")"
                 : R"("componentType": 5126, "count": 6, "type": "VEC3")";
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
 "nodes": [{"mesh": 0}],
 "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}}]}],
 "buffers": [{"byteLength": )" + std::to_string(buffer.size()) +
         R"(, "uri": ")" +
         (bufferUri.empty() ? "data:application/octet-stream;base64," + base64(buffer) : bufferUri) +
         R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 72},
                 {"buffer": 0, "byteOffset": 72, "byteLength": )" + colorBytes + R"(}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 0]},
               {"bufferView": 1, )" + colorAccessor + R"(}]})";
}

std::string twoFacesPly() {
  std::string ply =
      "ply\nformat ascii 1.0\nelement vertex 6\nproperty float x\nproperty float y\n"
      "property float z\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n"
      "element face 2\nproperty list uchar int vertex_indices\nend_header\n";
  for (int v = 0; v < 6; ++v) {
    const SbColor& c = faceColors[v / 3];
    for (float x : twoFaces[v]) ply += std::to_string(static_cast<int>(x)) + " ";
    ply += std::to_string(static_cast<int>(c[0] * 255)) + " " +
           std::to_string(static_cast<int>(c[1] * 255)) + " " +
           std::to_string(static_cast<int>(c[2] * 255)) + "\n";
  }
  return ply + "3 0 1 2\n3 3 4 5\n";
}

// Vertex colours after the position, as many writers extend OBJ.
std::string twoFacesObj() {
  std::string obj;
  for (int v = 0; v < 6; ++v) {
    const SbColor& c = faceColors[v / 3];
    obj += "v";
    for (float x : twoFaces[v]) obj += " " + std::to_string(static_cast<int>(x));
    for (int k = 0; k < 3; ++k) obj += " " + std::to_string(static_cast<int>(c[k]));
    obj += "\n";
  }
  return obj + "f 1 2 3\nf 4 5 6\n";
}

// Binary STL with a colour in each facet's attribute (bit 15 set; red, green
// and blue five bits each, red highest), as VisCAM and SolidView write it.
std::string twoFacesStl() {
  std::string stl(80, ' ');
  append<uint32_t>(stl, {2});
  for (int f = 0; f < 2; ++f) {
    append<float>(stl, {0, 0, 1});
    for (int v = 3 * f; v < 3 * f + 3; ++v)
      append<float>(stl, {twoFaces[v][0], twoFaces[v][1], twoFaces[v][2]});
    const SbColor& c = faceColors[f];
    append<uint16_t>(stl, {static_cast<uint16_t>(0x8000 | static_cast<int>(c[0] * 31) << 10 |
                                                 static_cast<int>(c[1] * 31) << 5 |
                                                 static_cast<int>(c[2] * 31))});
  }
  return stl;
}

struct FaceColorFile {
  const char* name;
  const char* file;
  std::string (*content)();
};

void PrintTo(const FaceColorFile& c, std::ostream* os) { *os << c.name; }

class FaceColorsThroughVertices : public ModelImport,
                                  public testing::WithParamInterface<FaceColorFile> {};

// Joining vertices by position alone gives the blue face two red corners,
// and draws it in their mean (170, 0, 85).
TEST_P(FaceColorsThroughVertices, EachFaceKeepsItsOwnColour) {
  write(GetParam().file, GetParam().content());
  import(GetParam().file);
  ASSERT_EQ(recorder.triangles.size(), 2u);
  for (int f = 0; f < 2; ++f) {
    SbVec3f centre;
    for (const auto& corner : recorder.triangles[f].corners) {
      centre = centre + corner.point * (1.0f / 3);
      expectColor(corner.color, faceColors[f]);
    }
    // The red face is the one at the origin.
    const float third = f == 0 ? 1.0f / 3 : 2.0f / 3;
    expectNear(centre, {third, third, 0});
    EXPECT_TRUE(recorder.triangles[f].style.lit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FaceColorsThroughVertices,
    testing::Values(FaceColorFile{"GltfFloatColours", "faces.gltf", [] { return twoFacesGltf(false); }},
                    FaceColorFile{"GltfByteColours", "faces.gltf", [] { return twoFacesGltf(true); }},
                    FaceColorFile{"Ply", "faces.ply", twoFacesPly},
                    FaceColorFile{"Obj", "faces.obj", twoFacesObj},
                    FaceColorFile{"BinaryStl", "faces.stl", twoFacesStl}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
  const char* name;
  const char* file;         // written into the test's folder unless null
  const char* content;
  const char* reason;       // a part of the message
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class UnreadableModel : public ModelImport, public testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableModel, IsAnErrorNamingTheFileAndTheReason) {
  const BadFile& c = GetParam();
  const std::string path = (dir / c.file).string();
  if (c.content) write(c.file, c.content);
  try {
    ModelImporter::read(path);
    FAIL() << "no error";
  } catch (const ModelImportError& error) {
    EXPECT_EQ(error.getFileName(), path);
    EXPECT_NE(error.getReason().find(c.reason), std::string::npos) << error.getReason();
    EXPECT_EQ(std::string(error.what()), "cannot read model '" + path + "': " + error.getReason());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableModel,
    testing::Values(BadFile{"Missing", "missing.obj", nullptr, "no such file"},
                    BadFile{"Empty", "empty.stl", "", "the file is empty"},
                    BadFile{"GarbageStl", "garbage.stl", "\x01\x02 this is no model \xff", "STL"},
                    BadFile{"UnknownFormat", "notes.xyz123", "just some words\n", "No suitable reader"},
                    BadFile{"TruncatedGltf", "cut.gltf", "{\"asset\": {\"version\": \"2.0\"",
                            "a JSON syntax error on line 1: the text ends early"},
                    BadFile{"GltfMissingAComma", "comma.gltf",
                            "{\"asset\": {\"version\": \"2.0\"},\n \"scene\": 0,\n \"scenes\": [{}]\n"
                            " \"nodes\": []}",
                            "a JSON syntax error on line 4: expected ',' or '}'"},
                    BadFile{"GltfWithAStrayCharacter", "stray.gltf",
                            "{\"asset\": {\"version\": \"2.0\"}, \"scenes\": [@]}",
                            "a JSON syntax error on line 1: expected a value"},
                    BadFile{"GltfWithoutItsData", "bare.gltf",
                            R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
                                "nodes": [{"mesh": 0}],
                                "meshes": [{"primitives": [{"attributes": {"POSITION": 7}}]}]})",
                            "accessors"},
                    BadFile{"ObjWithoutGeometry", "comment.obj", "# nothing\n", "OBJ"}),
    [](const auto& info) { return std::string(info.param.name); });

// A header that declares more than the file holds is refused before the
// reader allocates what it declares.
TEST_F(ModelImport, AFileDeclaringMoreThanItHoldsIsRefusedUnread) {
  const std::string plyHeader =
      "ply\nformat ascii 1.0\nelement vertex 300000000\nproperty float x\nproperty float y\n"
      "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
  const std::string ascii = plyHeader + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
  std::string binary = binaryPlyHeader(3, 1000);
  append<float>(binary, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  binary += '\3';
  append<uint32_t>(binary, {0, 1, 2});
  const std::string json = R"({"asset":{"version":"2.0"}})";
  std::string lyingChunk = "glTF";
  append<uint32_t>(lyingChunk, {2, uint32_t(12 + 8 + json.size()), 0xF0000000u, 0x4E4F534Au});
  lyingChunk += json;
  std::string lyingLength = "glTF";
  append<uint32_t>(lyingLength, {2, 4000000000u, uint32_t(json.size()), 0x4E4F534Au});
  lyingLength += json;
  const struct {
    const char* file;
    std::string content;
    std::string reason;
  } cases[] = {
      {"ascii.ply", ascii,
       "it declares 300000000 vertices in " + std::to_string(ascii.size()) + " bytes"},
      {"binary.ply", binary,
       "it declares 1000 faces in " + std::to_string(binary.size()) + " bytes"},
      {"chunk.glb", lyingChunk,
       "its chunk 0 declares 4026531840 bytes in " + std::to_string(lyingChunk.size()) + " bytes"},
      {"length.glb", lyingLength,
       "it declares a length of 4000000000 bytes in " + std::to_string(lyingLength.size()) +
           " bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, c.content);
    try {
      ModelImporter::read((dir / c.file).string());
      ADD_FAILURE() << "no error";
    } catch (const ModelImportError& error) {
      EXPECT_EQ(error.getReason(), c.reason);
    }
  }
}

// The least sizes are no more than a file needs: a binary PLY that holds
// exactly what it declares reads.
TEST_F(ModelImport, APlyHoldingExactlyWhatItDeclaresReads) {
  std::string binary = binaryPlyHeader(3, 1);
  append<float>(binary, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  binary += '\3';
  append<uint32_t>(binary, {0, 1, 2});
  write("exact.ply", binary);
  write("ascii.ply",
        "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
        "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
        "0 0 0\n1 0 0\n0 1 0\n3 0 1 2");
  import("exact.ply");
  EXPECT_EQ(recorder.triangles.size(), 1u);
  SoSeparator* ascii = ModelImporter::read((dir / "ascii.ply").string());
  ascii->ref();
  PrimitiveRecorder asciiRecorder;
  asciiRecorder.apply(ascii);
  ascii->unref();
  EXPECT_EQ(asciiRecorder.triangles.size(), 1u);
}

// A glTF of a chain of nodes, each moved 1 along x from its parent, the last
// holding a triangle at its origin; extra is put in the top object.
std::string nestedGltf(std::size_t depth, const std::string& extra = "") {
  std::string buffer;
  append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  std::string nodes;
  for (std::size_t n = 0; n < depth; ++n) {
    nodes += n ? ",\n" : "";
    nodes += R"({"translation": [1, 0, 0])";
    nodes += n + 1 < depth ? R"(, "children": [)" + std::to_string(n + 1) + "]}" : R"(, "mesh": 0})";
  }
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],)" + extra +
         "\n\"nodes\": [" + nodes + R"(],
 "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
 "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
         base64(buffer) + R"("}],
 "bufferViews": [{"buffer": 0, "byteLength": 36}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 0]}]})";
}

// The readers recurse through the nodes: a hierarchy as deep as a model may
// go reads whole, a deeper one (or one that nests its JSON as deep, or a
// node among its own descendants) is refused before the reader sees it.
TEST_F(ModelImport, NodesNestedDeeperThanAModelMayAreRefused) {
  import(write("deep.gltf", nestedGltf(ModelFileCheck::maximumDepth)));
  ASSERT_EQ(recorder.triangles.size(), 1u);
  EXPECT_EQ(recorder.triangles[0].corners[0].point,
            SbVec3f(float(ModelFileCheck::maximumDepth), 0, 0));

  const std::string tooDeep = "its nodes nest 20000 levels deep, more than the 1000 a model may";
  std::string cycle = nestedGltf(3);
  cycle.replace(cycle.find(R"("mesh": 0})"), 10, R"("children": [1]})");
  const std::string nested = std::string(20000, '[') + std::string(20000, ']');
  const struct {
    const char* file;
    std::string content;
    std::string reason;
  } cases[] = {
      {"deeper.gltf", nestedGltf(20000), tooDeep},
      {"deeper.glb", glbOf(nestedGltf(20000)), tooDeep},
      {"cycle.gltf", cycle, "a node is among its own children's descendants"},
      {"nested.gltf", nestedGltf(1, R"("extras": )" + nested + ","),
       "its JSON nests 20001 levels deep, more than the 1000 a model may"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, c.content);
    try {
      ModelImporter::read((dir / c.file).string());
      ADD_FAILURE() << "no error";
    } catch (const ModelImportError& error) {
      EXPECT_EQ(error.getReason(), c.reason);
    }
  }
}

// A stray number among unit-sized faces leaves out its own faces, counted,
// and no others; a line with such a corner goes too.
TEST_F(ModelImport, FacesWithCornersThatAreNoNumbersOrFarOutAreLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::string ply = binaryPlyHeader(15, 5);
  // Two good triangles, then one with a NaN, one infinite and one at 1e38.
  append<float>(ply, {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 2, 1, 0});
  append<float>(ply, {0, 0, 1, nan, 0, 1, 0, 1, 1, 0, 0, 2, 1, -inf, 2, 0, 1, 2});
  append<float>(ply, {0, 0, 3, 1, 0, 3, 0, 1e38f, 3});
  for (uint32_t f = 0; f < 5; ++f) {
    ply += '\3';
    append<uint32_t>(ply, {3 * f, 3 * f + 1, 3 * f + 2});
  }
  write("stray.ply", ply);
  ModelImporter::Statistics statistics;
  root = ModelImporter::read((dir / "stray.ply").string(), statistics);
  root->ref();
  recorder.apply(root);
  ASSERT_EQ(recorder.triangles.size(), 2u);
  for (const auto& t : recorder.triangles)
    for (const auto& corner : t.corners) EXPECT_LE(corner.point.length(), 3.5f);
  EXPECT_EQ(statistics.leftOut,
            (std::vector<std::string>{"2 faces with a corner that is no number (NaN or infinite)",
                                      "1 face with a corner far beyond the rest of the scene"}));
  // What a camera is fitted to is the bulk alone.
  SoBoundingBoxAction bounds;
  bounds.apply(root);
  EXPECT_LE(bounds.getBoundingBox().getMax().length(), 3.5f);
}

// A PLY face of no corners took Assimp's steps down (SIGSEGV); it is left
// out and counted, the other faces read.
TEST_F(ModelImport, FacesWithoutCornersAreLeftOut) {
  std::string binary = binaryPlyHeader(3, 3);
  append<float>(binary, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  binary += '\0';  // no corners, before and after a triangle
  binary += '\3';
  append<uint32_t>(binary, {0, 1, 2});
  binary += '\0';
  const struct {
    const char* file;
    std::string content;
    const char* leftOut;
  } cases[] = {
      {"binary.ply", binary, "2 faces without corners"},
      {"ascii.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "property float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n"
       "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n0\n",
       "1 face without corners"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, c.content);
    ModelImporter::Statistics statistics;
    SoSeparator* scene = ModelImporter::read((dir / c.file).string(), statistics);
    scene->ref();
    PrimitiveRecorder faces;
    faces.apply(scene);
    scene->unref();
    ASSERT_EQ(faces.triangles.size(), 1u);
    EXPECT_EQ(faces.triangles[0].corners[1].point, SbVec3f(1, 0, 0));
    EXPECT_EQ(statistics.leftOut, std::vector<std::string>{c.leftOut});
  }
}

TEST_F(ModelImport, DirectoryIsNoModel) {
  fs::create_directory(dir / "folder.obj");
  EXPECT_THROW(
      {
        try {
          ModelImporter::read((dir / "folder.obj").string());
        } catch (const ModelImportError& error) {
          EXPECT_EQ(error.getReason(), "it is a directory");
          throw;
        }
      },
      ModelImportError);
}

}  // namespace

// The files a model names are read from its folder and below only, and every
// file read is told, so that a program can keep them from being overwritten.
TEST_F(ModelImport, NamedFilesAreReadFromTheModelsFolderOnly) {
  fs::create_directory(dir / "model");
  write("model/faces.bin", twoFacesBuffer(false));
  write("secret.bin", twoFacesBuffer(false));
  write("model/inside.gltf", twoFacesGltf(false, "faces.bin"));
  write("model/outside.gltf", twoFacesGltf(false, "../secret.bin"));
  write("model/absolute.gltf", twoFacesGltf(false, (dir / "secret.bin").string()));
  const auto real = [&](const char* name) { return fs::canonical(dir / name).string(); };

  ModelImporter::Statistics statistics;
  SoSeparator* inside = ModelImporter::read((dir / "model/inside.gltf").string(), statistics);
  inside->ref();
  inside->unref();
  EXPECT_EQ(statistics.filesRead,
            (std::vector<std::string>{real("model/inside.gltf"), real("model/faces.bin")}));

  // Assimp takes an absolute name as one inside the folder, so that one is
  // not found rather than refused; either way the secret is not read.
  const std::pair<const char*, const char*> outside[] = {
      {"model/outside.gltf", "outside the model's folder"}, {"model/absolute.gltf", ""}};
  for (const auto& [name, reason] : outside) {
    SCOPED_TRACE(name);
    try {
      ModelImporter::read((dir / name).string());
      ADD_FAILURE() << "a buffer outside the model's folder was read";
    } catch (const ModelImportError& error) {
      EXPECT_NE(error.getReason().find("secret.bin"), std::string::npos) << error.getReason();
      EXPECT_NE(error.getReason().find(reason), std::string::npos) << error.getReason();
    }
  }

  // An application may allow more.
  ModelImporter::Options anywhere;
  anywhere.confineToFolder = false;
  SoSeparator* allowed =
      ModelImporter::read((dir / "model/outside.gltf").string(), statistics, anywhere);
  allowed->ref();
  allowed->unref();
  EXPECT_EQ(statistics.filesRead.back(), real("secret.bin"));
}

TEST_F(ModelImport, AMaterialLibraryOutsideTheFolderIsLeftOutAndNamed) {
  fs::create_directory(dir / "model");
  write("red.mtl", "newmtl red\nKd 1 0 0\n");
  write("model/part.obj", "mtllib ../red.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n");
  ModelImporter::Statistics statistics;
  root = ModelImporter::read((dir / "model/part.obj").string(), statistics);
  root->ref();
  recorder.apply(root);
  ASSERT_EQ(recorder.triangles.size(), 1u);
  EXPECT_NE(recorder.triangles[0].corners[0].color, SbColor(1, 0, 0));
  ASSERT_FALSE(statistics.leftOut.empty());
  EXPECT_NE(statistics.leftOut[0].find("red.mtl"), std::string::npos) << statistics.leftOut[0];
  EXPECT_NE(statistics.leftOut[0].find("refused"), std::string::npos) << statistics.leftOut[0];
}

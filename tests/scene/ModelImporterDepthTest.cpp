// Tests of deeply nested models in the formats besides glTF: as deep as a model may go they read whole, deeper they are refused before a reader recurses.
#include "scene/ModelFileCheck.h"
#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SoSeparator.h"

#include "scene/PrimitiveRecorder.h"
#include "scene/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// One triangle, (0 0 0) (1 0 0) (0 1 0), inside `depth` nested nodes.
std::string colladaOf(int depth) {
  // The XML comment near the end holds what looks like an opening tag. Counted as an element it
  // would add a level, and the deepest model allowed would be refused.
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
      "<library_geometries><geometry id=\"g\"><mesh>\n"
      "<source id=\"p\"><float_array id=\"pa\" count=\"9\">0 0 0 1 0 0 0 1 0</float_array>\n"
      "<technique_common><accessor source=\"#pa\" count=\"3\" stride=\"3\">"
      "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/>"
      "<param name=\"Z\" type=\"float\"/></accessor></technique_common></source>\n"
      "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#p\"/></vertices>\n"
      "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
      "<p>0 1 2</p></triangles>\n"
      "</mesh></geometry></library_geometries>\n"
      "<!-- <a comment> holds no levels --><library_visual_scenes><visual_scene id=\"s\">";
  for (int i = 0; i < depth; ++i) text += "<node id=\"n" + std::to_string(i) + "\">";
  // Sits in the innermost node but, being an empty element, adds no level to the expected count:
  // 20000 nodes and the three wrappers make 20003.
  text += "<instance_geometry url=\"#g\"/>";
  for (int i = 0; i < depth; ++i) text += "</node>";
  return text + "</visual_scene></library_visual_scenes>"
                "<scene><instance_visual_scene url=\"#s\"/></scene></COLLADA>\n";
}

std::string directXOf(int depth) {
  std::string text = "xof 0303txt 0032\n";
  for (int i = 0; i < depth; ++i) text += "Frame f" + std::to_string(i) + " {\n";
  // The mesh is a block within the innermost frame and counts as a level of its own, so 100000
  // frames nest 100001 deep.
  text += "Mesh m { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; }\n";
  for (int i = 0; i < depth; ++i) text += "}\n";
  return text;
}

// The world, `depth` groups and the triangle's object, each the one kid of
// the one before.
std::string ac3dOf(int depth) {
  // AC3D closes no objects: "kids 1" alone makes the next object a child, so there is no closing
  // loop. World and triangle add two levels to the groups, 20002 for 20000.
  std::string text = "AC3Db\nOBJECT world\nkids 1\n";
  for (int i = 0; i < depth; ++i) text += "OBJECT group\nname \"g" + std::to_string(i) + "\"\nkids 1\n";
  return text + "OBJECT poly\nname \"t\"\nnumvert 3\n0 0 0\n1 0 0\n0 1 0\nnumsurf 1\nSURF 0x10\n"
                "mat 0\nrefs 3\n0 0 0\n1 0 0\n2 0 0\nkids 0\n";
}

struct DepthCase {
  const char* name;
  const char* file;
  // Kept as a function so that a deep file's text is built when its test runs, not when the table
  // is initialised.
  std::function<std::string(int)> make;
  int depth;
  // Empty: the file reads, its one triangle whole; else why it is refused.
  std::string refusal;
};

// The wrappers around the nodes count too: COLLADA, its scene library and
// its scene hold the first three levels.
const DepthCase depthCases[] = {
    {"ColladaAsDeepAsAModelMay", "deep.dae", colladaOf, int(ModelFileCheck::maximumDepth) - 3, ""},
    {"ColladaDeeper", "deep.dae", colladaOf, 20000,
     "its XML elements nest 20003 levels deep, more than the 1000 a model may"},
    {"DirectXAsDeepAsAModelMay", "deep.x", directXOf, int(ModelFileCheck::maximumDepth) - 1, ""},
    {"DirectXDeeper", "deep.x", directXOf, 100000,
     "its blocks nest 100001 levels deep, more than the 1000 a model may"},
    {"Ac3dAsDeepAsAModelMay", "deep.ac", ac3dOf, int(ModelFileCheck::maximumDepth) - 2, ""},
    {"Ac3dDeeper", "deep.ac", ac3dOf, 20000,
     "its objects nest 20002 levels deep, more than the 1000 a model may"},
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the struct's
// bytes.
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

// Each case gets its own folder, made before and removed after it, so two cases may share a file
// name such as deep.dae.
class ModelImportDepth : public testing::TestWithParam<DepthCase> {
protected:
  void SetUp() override {
    dir = scenetest::makeTempFolder("model-depth-test");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(ModelImportDepth, RefusedBeforeTheReaderRecursesOrReadWhole) {
  const DepthCase& c = GetParam();
  const std::string path = (dir / c.file).string();
  std::ofstream(path, std::ios::binary) << c.make(c.depth);
  // Either outcome is checked against refusal: a file read when it should be refused fails on the
  // non-empty text, and one refused when it should read fails in the handler against the empty
  // one.
  try {
    SoSeparator* root = ModelImporter::read(path);
    root->ref();
    scenetest::PrimitiveRecorder recorder;
    recorder.apply(root);
    // Released before the assertion below, which would leave the test early on failure.
    root->unref();
    EXPECT_EQ(c.refusal, "") << "read";
    ASSERT_EQ(recorder.triangles.size(), 1u);
    // The second corner is compared because the first is the origin, which lost coordinates could
    // give as well.
    EXPECT_EQ(recorder.triangles[0].corners[1].point, SbVec3f(1, 0, 0));
  } catch (const ModelImportError& error) {
    // The whole message must match, so a miscounted level fails too.
    EXPECT_EQ(error.getReason(), c.refusal);
  }
}

// The names become parts of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Formats, ModelImportDepth, testing::ValuesIn(depthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Tests of the projection's face edges: each side outlined once, in the colour of the first face that has it.
#include "SceneTestSupport.h"

#include "vectorize/VectorProjection.h"
#include "vectorize/VectorView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace scenetest;

namespace {

const SbColor red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);

VectorScene::Triangle marked(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c, const SbColor& color,
                             unsigned mask) {
  VectorScene::Triangle t = triangle(a, b, c, color);
  t.edgeMask = mask;
  return t;
}

// The face edges drawn, counted by colour.
std::map<std::string, int> edgeColours(const VectorScene& scene) {
  VectorView view(scene, 100, 100);
  VectorProjection projection;
  projection.build(scene, view, 256, true);
  std::map<std::string, int> counts;
  for (const VectorProjection::Stroke& stroke : projection.strokes) {
    const SbColor& c = stroke.color;
    ++counts[c == red ? "red" : c == green ? "green" : c == blue ? "blue" : "other"];
  }
  return counts;
}

TEST(VectorProjection, RepeatedFacesOutlineEachSideOnceInTheFirstFacesColour) {
  const SbVec3f a(-1, -1, 0), b(1, -1, 0), c(0, 1, 0);
  struct Case {
    const char* name;
    std::vector<VectorScene::Triangle> faces;
    std::map<std::string, int> expected;
  };
  const Case cases[] = {
      {"copies add nothing", {marked(a, b, c, red, 7), marked(a, b, c, blue, 7), marked(a, b, c, green, 7)},
       {{"red", 3}}},
      // A copy that marks more sides than the face before it outlines those.
      {"a copy marking more", {marked(a, b, c, red, 1), marked(a, b, c, blue, 7), marked(a, b, c, green, 7)},
       {{"red", 1}, {"blue", 2}}},
      // The same corners in another order are the same sides.
      {"turned corners", {marked(a, b, c, red, 7), marked(b, c, a, blue, 7)}, {{"red", 3}}},
      {"a copy after another face",
       {marked(a, b, c, red, 1), marked(a, b, SbVec3f(0, -2, 0), green, 2), marked(a, b, c, blue, 6)},
       {{"red", 1}, {"green", 1}, {"blue", 2}}},
  };
  for (const Case& test : cases) {
    VectorScene scene;
    scene.triangles = test.faces;
    EXPECT_EQ(edgeColours(scene), test.expected) << test.name;
  }
}

}  // namespace

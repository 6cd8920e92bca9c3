// Tests of the shape nodes: indexed face and line sets, point sets, their colour bindings and bad indices.
#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoMaterial.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoPointSet.h"
#include "scene/SoSeparator.h"

#include "scene/PrimitiveRecorder.h"

#include <gtest/gtest.h>

#include <string>

using namespace scenetest;

namespace {

// Colour i is (i / 10, 0, 0), so a recorded colour tells its index.
SoMaterial* numberedColors(int count) {
  auto material = new SoMaterial;
  // Drops whatever colours a new material starts with, so that the index in the list and the
  // colour's number agree.
  material->diffuseColor.clear();
  for (int i = 0; i < count; ++i) material->diffuseColor.emplace_back(i / 10.0f, 0, 0);
  return material;
}

// Adding a half rounds to the nearest number; a product that comes out just below 3 would
// otherwise be cut to 2.
int colorNumber(const SbColor& c) { return static_cast<int>(c[0] * 10 + 0.5f); }

// Coordinates 0..5: two triangles side by side, points k at (k, k % 2, 0).
SoCoordinate3* sixPoints() {
  auto coordinates = new SoCoordinate3;
  // The y values alternate between 0 and 1, so three successive points are not in line and a face
  // made of them has an area.
  for (int k = 0; k < 6; ++k) coordinates->point.emplace_back(k, k % 2, 0);
  return coordinates;
}

class ShapeFixture : public testing::Test {
protected:
  void SetUp() override {
    root = new SoSeparator;
    root->ref();
    // Coordinates come first because the shapes drawn after them use them. Tests add material,
    // binding and shape in that order behind this child and then apply the recorder.
    root->addChild(sixPoints());
  }
  // The root owns what the tests added, so this frees those nodes too.
  void TearDown() override { root->unref(); }

  // The colour numbers of the recorded triangles' corners, as "a b c | d e f".
  std::string triangleColors() {
    std::string text;
    for (const auto& t : recorder.triangles) {
      if (!text.empty()) text += " | ";
      for (int k = 0; k < 3; ++k)
        text += (k ? " " : "") + std::to_string(colorNumber(t.corners[k].color));
    }
    return text;
  }

  SoSeparator* root;
  PrimitiveRecorder recorder;
};

// One way of picking colours: the binding, the material indexes given to the face set, and the
// expected result in the form triangleColors writes.
struct BindingCase {
  const char* name;
  SoMaterialBinding::Binding binding;
  std::vector<int> materialIndex;
  const char* colors;
};

void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

// ShapeFixture is already a testing::Test, so the parameter comes in by WithParamInterface;
// TestWithParam would bring a second Test base.
class FaceBinding : public ShapeFixture, public testing::WithParamInterface<BindingCase> {};

// Faces {0 2 1} and {3 4 5}, with colours 0..9 to pick from; transparency
// i goes with colour i, so each face's alpha is 1 - the mean of its
// corners' numbers / 10.
TEST_P(FaceBinding, PicksTheColoursItsRuleSays) {
  SoMaterial* material = numberedColors(10);
  material->transparency.clear();
  for (int i = 0; i < 10; ++i) material->transparency.push_back(i / 10.0f);
  root->addChild(material);
  root->addChild(new SoMaterialBinding(GetParam().binding));
  auto faces = new SoIndexedFaceSet;
  faces->coordIndex = {0, 2, 1, -1, 3, 4, 5, -1};
  faces->materialIndex = GetParam().materialIndex;
  root->addChild(faces);
  recorder.apply(root);
  EXPECT_EQ(triangleColors(), GetParam().colors);
  for (const auto& t : recorder.triangles) {
    float numbers = 0;
    for (const auto& corner : t.corners) numbers += static_cast<float>(colorNumber(corner.color));
    // The sum is over three corners, so dividing by 30 gives their mean number over 10. Corners 3,
    // 4 and 5 sum to 12, which makes the alpha 0.6.
    EXPECT_NEAR(t.style.alpha, 1 - numbers / 30, 1e-5f);
  }
}

// OVERALL ignores the material indexes. PER_VERTEX counts corners as they come, giving 0 1 2
// although the first face's coordinates are 0 2 1; PER_VERTEX_INDEXED without material indexes
// follows the coordinates instead. Where PER_FACE_INDEXED runs out of indexes, the face's own
// number takes over, so face 1 gets colour 1. With ten colours, index 12 wraps to 2, and a
// negative index gives colour 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceBinding,
    testing::Values(
        BindingCase{"Overall", SoMaterialBinding::OVERALL, {7, 8}, "0 0 0 | 0 0 0"},
        BindingCase{"PerFace", SoMaterialBinding::PER_FACE, {}, "0 0 0 | 1 1 1"},
        BindingCase{"PerFaceIndexed", SoMaterialBinding::PER_FACE_INDEXED, {7, 3},
                    "7 7 7 | 3 3 3"},
        BindingCase{"PerFaceIndexedTooShort", SoMaterialBinding::PER_FACE_INDEXED, {7},
                    "7 7 7 | 1 1 1"},
        BindingCase{"PerVertex", SoMaterialBinding::PER_VERTEX, {}, "0 1 2 | 3 4 5"},
        BindingCase{"PerVertexIndexed", SoMaterialBinding::PER_VERTEX_INDEXED,
                    {9, 8, 7, -1, 6, 5, 4, -1}, "9 8 7 | 6 5 4"},
        BindingCase{"PerVertexIndexedByCoordinates", SoMaterialBinding::PER_VERTEX_INDEXED, {},
                    "0 2 1 | 3 4 5"},
        BindingCase{"IndexPastTheColoursWraps", SoMaterialBinding::PER_FACE_INDEXED, {12, -4},
                    "2 2 2 | 0 0 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeFixture, FaceWithAnIndexOutsideTheCoordinatesIsLeftOutAlone) {
  root->addChild(numberedColors(10));
  root->addChild(new SoMaterialBinding(SoMaterialBinding::PER_FACE));
  auto faces = new SoIndexedFaceSet;
  // Five faces, numbered from 0: the first has index 9 with six points there, the second a -2,
  // which is neither an index nor the end mark, and the fourth two corners. Faces left out still
  // use up their number, so the others get colours 2 and 4 rather than 0 and 1.
  faces->coordIndex = {0, 1, 9, -1, 0, -2, 1, -1, 3, 4, 5, -1, 0, 1, -1, 1, 2, 3};
  root->addChild(faces);
  recorder.apply(root);
  // Faces 2 and 4 are drawn, with their own colours; the bad ones and the
  // two-corner face are not. A missing final -1 ends the last face.
  EXPECT_EQ(triangleColors(), "2 2 2 | 4 4 4");
}

TEST_F(ShapeFixture, FaceWithoutCoordinatesDrawsNothing) {
  // A scene of its own, as the fixture's root already has six points that the face would find.
  auto empty = new SoSeparator;
  empty->ref();
  empty->addChild(new SoCoordinate3);
  auto faces = new SoIndexedFaceSet;
  faces->coordIndex = {0, 1, 2};
  empty->addChild(faces);
  recorder.apply(empty);
  EXPECT_TRUE(recorder.triangles.empty());
  empty->unref();
}

TEST_F(ShapeFixture, LineSetDrawsOpenPolylinesColouredPerPolyline) {
  root->addChild(numberedColors(10));
  root->addChild(new SoMaterialBinding(SoMaterialBinding::PER_FACE));
  auto lines = new SoIndexedLineSet;
  // Four polylines: the second has a single point and the third an index past the six points, so
  // neither is drawn. Both still count, which gives the last one colour 3.
  lines->coordIndex = {0, 1, 2, -1, 5, -1, 3, 7, -1, 4, 5};
  root->addChild(lines);
  recorder.apply(root);
  ASSERT_EQ(recorder.polylines.size(), 2u);
  EXPECT_FALSE(recorder.polylines[0].closed);
  ASSERT_EQ(recorder.polylines[0].corners.size(), 3u);
  expectNear(recorder.polylines[0].corners[2].point, {2, 0, 0});
  EXPECT_EQ(colorNumber(recorder.polylines[0].corners[0].color), 0);
  ASSERT_EQ(recorder.polylines[1].corners.size(), 2u);
  EXPECT_EQ(colorNumber(recorder.polylines[1].corners[1].color), 3);  // the fourth polyline
}

TEST_F(ShapeFixture, LineSetPerVertexCountsCornersAcrossPolylines) {
  root->addChild(numberedColors(10));
  root->addChild(new SoMaterialBinding(SoMaterialBinding::PER_VERTEX));
  auto lines = new SoIndexedLineSet;
  // The first polyline takes corner numbers 0 and 1, the second 2, 3 and 4. The -1 between them is
  // not counted; if it were, the second would start at 3.
  lines->coordIndex = {5, 4, -1, 3, 2, 1};
  root->addChild(lines);
  recorder.apply(root);
  ASSERT_EQ(recorder.polylines.size(), 2u);
  EXPECT_EQ(colorNumber(recorder.polylines[1].corners[0].color), 2);
  EXPECT_EQ(colorNumber(recorder.polylines[1].corners[2].color), 4);
}

TEST_F(ShapeFixture, PointSetTakesARunOfTheCoordinates) {
  struct Case {
    int numPoints, startIndex;
    std::vector<int> expected;  // x of each point drawn
  };
  // A count of -1 runs to the last coordinate, and a count too large is cut there: 10 from 4
  // leaves points 4 and 5. Starting at 6, just past the end, draws nothing.
  const Case cases[] = {{-1, 0, {0, 1, 2, 3, 4, 5}},
                        {2, 3, {3, 4}},
                        {10, 4, {4, 5}},
                        {-1, 6, {}},
                        {0, 0, {}}};
  root->addChild(numberedColors(10));
  root->addChild(new SoMaterialBinding(SoMaterialBinding::PER_VERTEX));
  auto set = new SoPointSet;
  root->addChild(set);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numPoints << " from " << c.startIndex);
    // The one node is changed in place and the scene applied again, so the new values must take
    // effect on the next traversal.
    set->numPoints = c.numPoints;
    set->startIndex = c.startIndex;
    // The recorder belongs to the fixture and outlasts the loop, so the last case's points are
    // cleared before the next is counted.
    recorder.points.clear();
    recorder.apply(root);
    ASSERT_EQ(recorder.points.size(), c.expected.size());
    for (size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_EQ(recorder.points[k].vertex.point[0], c.expected[k]);
      // Colours count from the first point drawn, not from startIndex: 2 points from 3 lie at x 3
      // and 4 but have colours 0 and 1.
      EXPECT_EQ(colorNumber(recorder.points[k].vertex.color), static_cast<int>(k));
    }
  }
}

TEST_F(ShapeFixture, ConcaveFaceIsCutWithinItsOutline) {
  // An arrow whose corner 0 is reflex: a fan from it would leave the face.
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{1, 1, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  // Comes after the fixture's six points, so the face takes its corners from these five instead.
  root->addChild(coordinates);
  auto faces = new SoIndexedFaceSet;
  faces->coordIndex = {0, 1, 2, 3, 4};
  root->addChild(faces);
  recorder.apply(root);
  ASSERT_EQ(recorder.triangles.size(), 3u);
  float area = 0;
  int sides = 0;
  for (const auto& t : recorder.triangles) {
    const SbVec3f n = (t.corners[1].point - t.corners[0].point)
                          .cross(t.corners[2].point - t.corners[0].point);
    // The outline runs counterclockwise seen from +z, and its triangles must keep that sense. That
    // also lets the signed areas be added without an overturned triangle hiding in the sum.
    EXPECT_GT(n[2], 0);
    area += n[2] / 2;
    sides += __builtin_popcount(t.edgeMask);
  }
  EXPECT_FLOAT_EQ(area, 3);  // the square of 4 less the notch of 1
  // Three triangles have nine sides; the two cuts are shared by two triangles each and take four,
  // which leaves the five sides of the outline.
  EXPECT_EQ(sides, 5);
}

}  // namespace

// Tests of SoPrimitiveAction with the state nodes: transforms, materials, light models, draw styles, cameras, lights and paths.
#include "scene/SbBox3f.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoDrawStyle.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoMatrixTransform.h"
#include "scene/SoPath.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoSeparator.h"
#include "scene/SoShapeHints.h"
#include "scene/SoTransform.h"

#include "scene/PrimitiveRecorder.h"
#include "scene/SceneTestNodes.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace scenetest;

namespace {

// Builds small scenes, applies a PrimitiveRecorder to them and compares the triangles, polylines,
// points, cameras and lights it collected, with their colours, styles and matrices. The fixture
// holds the root and the recorder: a test hangs nodes under root, calls record() and reads the
// recorder's lists. The helpers return new nodes without a reference, which the parent they are
// added to then keeps alive. Primitives arrive in traversal order and a filled square gives two
// triangles, so in a scene of filled squares the one at position i has triangles 2i and 2i + 1.
constexpr float quarterTurn = std::numbers::pi_v<float> / 2;

// A unit square in z = 0 as one face with four corners.
SoSeparator* square(SoNode* before = nullptr) {
  auto separator = new SoSeparator;
  // Placed ahead of the face because state reaches only what is traversed later, and inside the
  // separator so that it ends with this square. With null the square takes whatever state it
  // inherits.
  if (before) separator->addChild(before);
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  separator->addChild(coordinates);
  auto face = new SoIndexedFaceSet;
  face->coordIndex = {0, 1, 2, 3, -1};
  separator->addChild(face);
  return separator;
}

SoMaterial* material(const SbColor& diffuse) {
  auto m = new SoMaterial;
  m->diffuseColor = {diffuse};
  return m;
}

// Holds a root for a test and records an apply of it.
class PrimitiveFixture : public testing::Test {
protected:
  // The test's own reference keeps root alive through every apply; giving it back in TearDown also
  // releases the nodes that only the scene holds.
  void SetUp() override {
    root = new SoSeparator;
    root->ref();
  }
  void TearDown() override { root->unref(); }

  // Does not empty the recorder's lists itself; the tests that apply it again clear the lists they
  // compare first.
  PrimitiveRecorder& record() {
    recorder.apply(root);
    return recorder;
  }

  SoSeparator* root;
  PrimitiveRecorder recorder;
};

TEST_F(PrimitiveFixture, TransformsComposeInsideOutAndSeparatorsEndThem) {
  auto move = new SoTransform;
  move->translation.setValue(10, 0, 0);
  root->addChild(move);
  auto turn = new SoMatrixTransform(SbMatrix::rotation({0, 0, 1}, quarterTurn));
  // The corner (1, 1, 0) turns to (-1, 1, 0) and then moves to (9, 1, 0), so the box spans x 9 to
  // 10. Moving first would have taken it to (-1, 11, 0).
  root->addChild(square(turn));  // turned first, then moved
  root->addChild(square());      // only moved: the turn ended with its separator
  record();
  ASSERT_EQ(recorder.triangles.size(), 4u);
  SbBox3f first, second;
  for (int i = 0; i < 2; ++i)
    for (const auto& c : recorder.triangles[i].corners) first.extendBy(c.point);
  for (int i = 2; i < 4; ++i)
    for (const auto& c : recorder.triangles[i].corners) second.extendBy(c.point);
  expectNear(first.getMin(), {9, 0, 0});
  expectNear(first.getMax(), {10, 1, 0});
  expectNear(second.getMin(), {10, 0, 0});
  expectNear(second.getMax(), {11, 1, 0});
}

TEST(SoTransform, ScalesThenTurnsAboutItsCentreThenMoves) {
  auto transform = new SoTransform;
  // The node has no parent here, so the test must hold the reference itself.
  transform->ref();
  transform->translation.setValue(0, 0, 5);
  transform->setRotation({0, 0, 1}, quarterTurn);
  transform->scaleFactor.setValue(2, 1, 1);
  transform->center.setValue(1, 0, 0);
  const SbMatrix m = transform->getMatrix();
  expectNear(m.multVecMatrix({1, 0, 0}), {1, 0, 5});  // the centre stays put
  // Relative to the centre the point is (1, 0, 0): scaling makes it (2, 0, 0), the turn (0, 2, 0),
  // and adding the centre and the translation gives (1, 2, 5). Turning before scaling would give
  // (1, 1, 5), so this point settles the order.
  expectNear(m.multVecMatrix({2, 0, 0}), {1, 2, 5});  // scaled to 2 away, then turned
  transform->unref();
}

TEST_F(PrimitiveFixture, MaterialColoursTheShapesAfterItWithinItsSeparator) {
  root->addChild(square(material({1, 0, 0})));
  root->addChild(square());
  // Added to root itself, not within a square's separator, so it stays in force for the next
  // sibling.
  root->addChild(material({0, 0, 1}));
  root->addChild(square());
  record();
  ASSERT_EQ(recorder.triangles.size(), 6u);
  expectColor(recorder.triangles[0].corners[0].color, {1, 0, 0});
  // Triangle 2 opens the second square: the red ended with the first separator and the default
  // grey is back.
  expectColor(recorder.triangles[2].corners[0].color, {0.8f, 0.8f, 0.8f});
  expectColor(recorder.triangles[5].corners[2].color, {0, 0, 1});
}

// What decides whether a shape is lit: the light model and an emissive-only
// material, each scoped by separators.
TEST_F(PrimitiveFixture, UnlitByLightModelOrEmissiveOnlyMaterial) {
  struct Case {
    const char* name;
    SoNode* before;
    bool lit;
    SbColor color;
  };
  auto glow = new SoMaterial;
  // No diffuse value at all, in contrast to the single black one of the next material. With an
  // emissive colour beside it, either form makes the shape unlit and drawn in that colour.
  glow->diffuseColor.clear();
  glow->emissiveColor = {SbColor(0, 1, 0)};
  auto blackDiffuseGlow = new SoMaterial;
  blackDiffuseGlow->diffuseColor = {SbColor(0, 0, 0)};
  blackDiffuseGlow->emissiveColor = {SbColor(1, 1, 0)};
  auto litAndGlowing = new SoMaterial;
  litAndGlowing->diffuseColor = {SbColor(0.5f, 0, 0)};
  litAndGlowing->emissiveColor = {SbColor(0, 0, 1)};
  // A black diffuse colour alone does not make a shape unlit: without an emissive colour it stays
  // lit, and black.
  auto blackOnly = new SoMaterial;
  blackOnly->diffuseColor = {SbColor(0, 0, 0)};
  const Case cases[] = {
      {"default", nullptr, true, {0.8f, 0.8f, 0.8f}},
      {"BASE_COLOR", new SoLightModel(SoLightModel::BASE_COLOR), false, {0.8f, 0.8f, 0.8f}},
      {"PHONG", new SoLightModel(SoLightModel::PHONG), true, {0.8f, 0.8f, 0.8f}},
      {"emissive only", glow, false, {0, 1, 0}},
      {"black diffuse, emissive", blackDiffuseGlow, false, {1, 1, 0}},
      {"diffuse wins over emissive", litAndGlowing, true, {0.5f, 0, 0}},
      {"black and nothing else", blackOnly, true, {0, 0, 0}},
  };
  // Each case's node sits in its square's separator, so no case can affect the next.
  for (const Case& c : cases) root->addChild(square(c.before));
  record();
  ASSERT_EQ(recorder.triangles.size(), 2 * std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(recorder.triangles[2 * i].style.lit, cases[i].lit);
    expectColor(recorder.triangles[2 * i].corners[1].color, cases[i].color);
  }
}

// A square after its hints (and a mirror in x when mirrored), in a
// separator of its own.
SoSeparator* hintedSquare(SoShapeHints* hints, bool mirrored) {
  auto separator = new SoSeparator;
  if (mirrored) {
    SbMatrix mirror;
    // Negating one axis gives the matrix a negative determinant, which reverses the winding of the
    // faces drawn through it.
    mirror[0][0] = -1;
    separator->addChild(new SoMatrixTransform(mirror));
  }
  if (hints) separator->addChild(hints);
  separator->addChild(square());
  return separator;
}

// A one-sided style needs both SOLID and a known ordering; either one alone leaves BOTH_SIDES. The
// facing describes the corners after the transform, so a counter-clockwise solid seen through the
// mirror is FRONT_CLOCKWISE.
TEST_F(PrimitiveFixture, SolidsOfKnownOrderingAreOneSidedAndAMirrorTurnsTheirWinding) {
  using Hints = SoShapeHints;
  struct Case {
    const char* name;
    SoShapeHints* hints;
    bool mirrored;
    SoPrimitiveStyle::Facing facing;
  };
  const Case cases[] = {
      {"no hints", nullptr, false, SoPrimitiveStyle::BOTH_SIDES},
      {"solid, counter-clockwise", new Hints(Hints::COUNTERCLOCKWISE, Hints::SOLID), false,
       SoPrimitiveStyle::FRONT_COUNTERCLOCKWISE},
      {"solid, clockwise", new Hints(Hints::CLOCKWISE, Hints::SOLID), false, SoPrimitiveStyle::FRONT_CLOCKWISE},
      {"ordering without a solid", new Hints(Hints::COUNTERCLOCKWISE, Hints::UNKNOWN_SHAPE_TYPE), false,
       SoPrimitiveStyle::BOTH_SIDES},
      {"solid without an ordering", new Hints(Hints::UNKNOWN_ORDERING, Hints::SOLID), false,
       SoPrimitiveStyle::BOTH_SIDES},
      {"mirrored counter-clockwise", new Hints(Hints::COUNTERCLOCKWISE, Hints::SOLID), true,
       SoPrimitiveStyle::FRONT_CLOCKWISE},
      {"mirrored clockwise", new Hints(Hints::CLOCKWISE, Hints::SOLID), true,
       SoPrimitiveStyle::FRONT_COUNTERCLOCKWISE},
  };
  for (const Case& c : cases) root->addChild(hintedSquare(c.hints, c.mirrored));
  // The hints end with their separator.
  root->addChild(square());
  record();
  ASSERT_EQ(recorder.triangles.size(), 2 * std::size(cases) + 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(recorder.triangles[2 * i].style.facing, cases[i].facing);
    // Both triangles of a square must carry the facing, not just the first.
    EXPECT_EQ(recorder.triangles[2 * i + 1].style.facing, cases[i].facing);
  }
  EXPECT_EQ(recorder.triangles.back().style.facing, SoPrimitiveStyle::BOTH_SIDES);
}

TEST_F(PrimitiveFixture, FilledFaceComesAsTrianglesWithTheSquaresSidesOnly) {
  auto style = new SoDrawStyle;
  style->lineWidth = 3;
  root->addChild(square(style));
  record();
  ASSERT_EQ(recorder.triangles.size(), 2u);
  int sides = 0;
  for (const auto& t : recorder.triangles) {
    // A set bit in edgeMask marks a side of the triangle that is also a side of the face. The two
    // triangles have six sides, two of which are the shared cut, so four bits remain.
    sides += __builtin_popcount(t.edgeMask);
    EXPECT_EQ(t.style.lineWidth, 3);
  }
  EXPECT_EQ(sides, 4);  // the cut between the two triangles is no side
  EXPECT_TRUE(recorder.polylines.empty());
}

TEST_F(PrimitiveFixture, LinesStyleDrawsEachFaceAsTheClosedPolylineOfItsSides) {
  auto style = new SoDrawStyle;
  style->style = SoDrawStyle::LINES;
  style->lineWidth = 2;
  root->addChild(square(style));
  record();
  EXPECT_TRUE(recorder.triangles.empty());
  ASSERT_EQ(recorder.polylines.size(), 1u);
  const auto& line = recorder.polylines[0];
  // The closing side is told by this flag and not by repeating the first corner, hence four
  // corners and not five.
  EXPECT_TRUE(line.closed);
  ASSERT_EQ(line.corners.size(), 4u);
  expectNear(line.corners[2].point, {1, 1, 0});
  EXPECT_EQ(line.style.lineWidth, 2);
}

// Faces of three corners go to the hooks in batches, the others one by one:
// a set of more triangles than a batch holds, with a quad, a face with a
// corner out of range and a line among them, colours bound per face, gives
// every face in the order of coordIndex with its own colour, filled and as
// lines alike.
TEST_F(PrimitiveFixture, FacesComeInTheirOrderWithTheirColoursHoweverTheyAreBatched) {
  constexpr int faces = 700;
  std::vector<SbVec3f> points;
  std::vector<int> index;
  std::vector<SbColor> colours;
  std::vector<int> expected;  // the face each drawn face is, in order
  for (int f = 0; f < faces; ++f) {
    const float x = static_cast<float>(f);
    const int first = static_cast<int>(points.size());
    // The odd faces sit in the middle, so ordinary triangles come both before and after them and
    // any slip in order or colour shows in what follows.
    const bool quad = f == 300, broken = f == 301, line = f == 302;
    points.insert(points.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}});
    const int corners = quad ? 4 : line ? 2 : 3;
    // The 700 faces have 2800 points, so index 100000 is out of range. The broken face still has
    // three corners and differs from its neighbours only in that index.
    for (int k = 0; k < corners; ++k) index.push_back(broken && k == 1 ? 100000 : first + k);
    index.push_back(-1);
    // Faces that are not drawn get a colour too, because the binding counts the faces of
    // coordIndex: without them face 303 would take the colour meant for another.
    colours.push_back(SbColor(static_cast<float>(f) / faces, 0.5f, 1 - static_cast<float>(f) / faces));
    if (!broken && !line) expected.push_back(f);
  }
  for (int style : {SoDrawStyle::FILLED, SoDrawStyle::LINES}) {
    SCOPED_TRACE(style);
    // The second pass starts from an empty root, so the style and shapes of the first pass are
    // gone.
    root->removeAllChildren();
    auto drawStyle = new SoDrawStyle;
    drawStyle->style = static_cast<SoDrawStyle::Style>(style);
    root->addChild(drawStyle);
    auto colour = new SoMaterial;
    colour->diffuseColor = colours;
    root->addChild(colour);
    root->addChild(new SoMaterialBinding(SoMaterialBinding::PER_FACE));
    auto coordinates = new SoCoordinate3;
    coordinates->point = points;
    root->addChild(coordinates);
    auto set = new SoIndexedFaceSet;
    set->coordIndex = index;
    root->addChild(set);
    recorder.triangles.clear();
    recorder.polylines.clear();
    record();
    // Drawn: the face between x = f and f + 1, in its colour; the quad as
    // two triangles.
    std::vector<int> drawn;
    auto faceOf = [&](const SoPrimitiveVertex* corners, std::size_t count) {
      float x = 0;
      // A triangle's x values f, f + 1, f + 1 average to f + 2/3 and the quad's to f + 1/2. Both
      // lie well inside the interval, so rounding cannot push the truncated value to a
      // neighbouring face.
      for (std::size_t k = 0; k < count; ++k) x += corners[k].point[0] / static_cast<float>(count);
      const int f = static_cast<int>(x);
      for (std::size_t k = 0; k < count; ++k)
        EXPECT_EQ(corners[k].color, colours[static_cast<std::size_t>(f)]) << f;
      return f;
    };
    if (style == SoDrawStyle::FILLED) {
      EXPECT_TRUE(recorder.polylines.empty());
      for (const auto& t : recorder.triangles) {
        const int f = faceOf(t.corners, 3);
        // The quad's two triangles come one after the other and give the same number, which is
        // noted once to match expected.
        if (drawn.empty() || drawn.back() != f) drawn.push_back(f);
      }
      // Of 700 faces 698 are drawn, and the quad adds one triangle more: 699.
      EXPECT_EQ(recorder.triangles.size(), expected.size() + 1);
    } else {
      EXPECT_TRUE(recorder.triangles.empty());
      for (const auto& line : recorder.polylines) drawn.push_back(faceOf(line.corners.data(), line.corners.size()));
    }
    EXPECT_EQ(drawn, expected);
  }
}

// The action keeps what it read of the state while the state stays as it
// was: a style set between two shapes, and a later apply of the same action
// to another scene, are still seen.
TEST_F(PrimitiveFixture, EachShapeAndEachApplyTakesTheStyleInForceThen) {
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  auto face = new SoIndexedFaceSet;
  face->coordIndex = {0, 1, 2, 3, -1};
  auto lines = new SoDrawStyle;
  lines->style = SoDrawStyle::LINES;
  // No separator between them: nothing but the style changes.
  root->addChild(coordinates);
  root->addChild(face);
  root->addChild(lines);
  // The same node hangs under root twice, so only the style set in between can account for the
  // different output: two triangles first, then one closed polyline.
  root->addChild(face);
  record();
  EXPECT_EQ(recorder.triangles.size(), 2u);
  EXPECT_EQ(recorder.polylines.size(), 1u);

  auto other = new SoSeparator;
  other->ref();
  other->addChild(square());
  recorder.triangles.clear();
  recorder.polylines.clear();
  // This scene sets no draw style. If the LINES style read during the previous apply were still in
  // use, the square would come as a polyline.
  recorder.apply(other);
  EXPECT_EQ(recorder.triangles.size(), 2u);
  EXPECT_TRUE(recorder.polylines.empty());
  other->unref();
}

TEST_F(PrimitiveFixture, PointsStyleDrawsCornersOfFacesAndLines) {
  auto style = new SoDrawStyle;
  style->style = SoDrawStyle::POINTS;
  style->pointSize = 4;
  auto separator = square(style);
  auto lines = new SoIndexedLineSet;
  // The second line has no final -1; the end of the list ends it as well.
  lines->coordIndex = {0, 2, -1, 1, 3};
  separator->addChild(lines);
  root->addChild(separator);
  record();
  EXPECT_TRUE(recorder.triangles.empty());
  EXPECT_TRUE(recorder.polylines.empty());
  // Four corners of the face come first, then two for each line: points 4 and 5 are the first
  // line, 6 and 7 the second.
  ASSERT_EQ(recorder.points.size(), 8u);
  expectNear(recorder.points[5].vertex.point, {1, 1, 0});  // second point of the first line
  EXPECT_EQ(recorder.points[7].style.pointSize, 4);
}

// A shape that emits triangles itself, with the edge mask it chooses.
class MaskedTriangle : public SoNode {
public:
  explicit MaskedTriangle(int mask) : mask(mask) {}
  void doAction(SoAction* action) override {
    // Any action may traverse this node; one that takes no primitives passes it without effect.
    if (auto primitives = dynamic_cast<SoPrimitiveAction*>(action))
      primitives->emitTriangle({{{0, 0, 0}, {}}, {{1, 0, 0}, {}}, {{0, 1, 0}, {}}}, mask);
  }
  // Bit i names the side from corner i to corner (i + 1) % 3, so 1 is the side from 0 to 1, 2 from
  // 1 to 2 and 4 from 2 to 0.
  int mask;
};

TEST_F(PrimitiveFixture, TriangleWithLinesStyleDrawsTheSidesItsMaskNames) {
  auto style = new SoDrawStyle;
  style->style = SoDrawStyle::LINES;
  root->addChild(style);
  struct Case {
    int mask;
    std::vector<SbVec3f> corners;  // of the open polyline; none for no side
    bool closed;
  };
  // Two sides always share a corner and come as one open polyline through it. For mask 5 this
  // means starting at corner 2 and passing through 0 to 1, not starting at the lowest corner.
  const Case cases[] = {{7, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true},
                        {1, {{0, 0, 0}, {1, 0, 0}}, false},
                        {2, {{1, 0, 0}, {0, 1, 0}}, false},
                        {5, {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}}, false},  // sides 2 then 0
                        {6, {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, false},
                        {0, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    root->addChild(new MaskedTriangle(c.mask));
    recorder.polylines.clear();
    record();
    // Takes the triangle out again so that the next case draws alone, while the LINES style added
    // before the loop stays.
    root->removeChild(root->getNumChildren() - 1);
    if (c.corners.empty()) {
      EXPECT_TRUE(recorder.polylines.empty());
      continue;
    }
    ASSERT_EQ(recorder.polylines.size(), 1u);
    EXPECT_EQ(recorder.polylines[0].closed, c.closed);
    ASSERT_EQ(recorder.polylines[0].corners.size(), c.corners.size());
    for (size_t i = 0; i < c.corners.size(); ++i)
      expectNear(recorder.polylines[0].corners[i].point, c.corners[i]);
  }
}

TEST_F(PrimitiveFixture, CamerasAndLightsComeWithTheirMatrixToWorld) {
  auto move = new SoTransform;
  move->translation.setValue(0, 0, 7);
  root->addChild(move);
  auto camera = new SoPerspectiveCamera;
  root->addChild(camera);
  auto separator = new SoSeparator;
  separator->addChild(new SoMatrixTransform(SbMatrix::rotation({1, 0, 0}, quarterTurn)));
  auto light = new SoDirectionalLight;
  separator->addChild(light);
  root->addChild(separator);
  record();
  ASSERT_EQ(recorder.cameras.size(), 1u);
  EXPECT_EQ(recorder.cameras[0].camera, camera);
  EXPECT_EQ(recorder.cameras[0].toWorld, SbMatrix::translation({0, 0, 7}));
  ASSERT_EQ(recorder.lights.size(), 1u);
  EXPECT_EQ(recorder.lights[0].light, light);
  // A quarter turn about x takes the light's direction (0, 0, -1) to (0, 1, 0). The translation
  // above it is part of the matrix too, but directions are not moved by it.
  expectNear(recorder.lights[0].toWorld.multDirMatrix(light->direction), {0, 1, 0});
}

// root{ T, M, shape A, group{ shape B }, separator{ M2, C } }: the path to B
// draws B alone, moved and coloured by the siblings before it.
TEST_F(PrimitiveFixture, PathDrawsItsTailWithTheStateGatheredAlongIt) {
  auto move = new SoTransform;
  move->translation.setValue(0, 5, 0);
  root->addChild(move);
  root->addChild(material({1, 0, 0}));
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  root->addChild(coordinates);
  auto a = new SoIndexedFaceSet;
  a->coordIndex = {0, 1, 2};
  root->addChild(a);
  auto group = new SoGroup;
  auto b = new SoIndexedFaceSet;
  // The reversed order tells B from A: its first corner is point 2, (0, 1, 0), which the move
  // takes to (0, 6, 0), whereas A would begin at (0, 5, 0).
  b->coordIndex = {2, 1, 0};
  group->addChild(b);
  root->addChild(group);
  auto other = new SoSeparator;
  // Comes after the group that the path goes through, so this blue must not reach B.
  other->addChild(material({0, 0, 1}));
  root->addChild(other);

  auto path = new SoPath(root);
  path->ref();
  ASSERT_TRUE(path->append(group));
  ASSERT_TRUE(path->append(b));
  recorder.apply(path);
  path->unref();
  ASSERT_EQ(recorder.triangles.size(), 1u);
  const auto& t = recorder.triangles[0];
  expectNear(t.corners[0].point, {0, 6, 0});
  expectColor(t.corners[0].color, {1, 0, 0});
}

TEST_F(PrimitiveFixture, SharedSubgraphIsDrawnWhereverItHangs) {
  auto shared = square(material({0, 1, 0}));
  for (float x : {0.0f, 20.0f}) {
    auto place = new SoSeparator;
    auto move = new SoTransform;
    move->translation.setValue(x, 0, 0);
    place->addChild(move);
    place->addChild(shared);
    root->addChild(place);
  }
  // One reference for each of the two parents; the test holds none of its own.
  EXPECT_EQ(shared->getRefCount(), 2);
  record();
  ASSERT_EQ(recorder.triangles.size(), 4u);
  // Triangle 3 is the second one of the copy moved by 20, and its corner 1 has x = 1 in the
  // square: 20 + 1 = 21.
  EXPECT_NEAR(recorder.triangles[3].corners[1].point[0], 21, 1e-5f);
  expectColor(recorder.triangles[3].corners[1].color, {0, 1, 0});
  // Root held the only reference to this place, so removing it deletes the separator, which gives
  // back its hold on the shared square.
  root->removeChild(0);
  EXPECT_EQ(shared->getRefCount(), 1);  // still held by the other place
}

TEST_F(PrimitiveFixture, AnotherActionTraversesTheNewNodesWithoutDrawing) {
  root->addChild(square(new SoDrawStyle));
  root->addChild(new SoPerspectiveCamera);
  root->addChild(new SoLightModel);
  LoggingAction logging;
  logging.apply(root);
  // Root, the square's separator with its style, coordinates and face, then the camera and the
  // light model: 1 + 4 + 2 visits.
  EXPECT_EQ(logging.visits.size(), 7u);
  EXPECT_EQ(logging.begins, 1);
}

TEST_F(PrimitiveFixture, StateNodesSayTheyAffectStateAndShapesDoNot) {
  SoNode* stateNodes[] = {new SoTransform,      new SoMatrixTransform, new SoMaterial,
                          new SoDrawStyle,      new SoLightModel,      new SoCoordinate3,
                          new SoShapeHints,
                          new SoPerspectiveCamera, new SoDirectionalLight};
  for (SoNode* node : stateNodes) {
    // Gives the node an owner, so it is released together with root.
    root->addChild(node);
    EXPECT_TRUE(node->affectsState());
  }
  auto shape = new SoIndexedFaceSet;
  root->addChild(shape);
  EXPECT_FALSE(shape->affectsState());
}

// 100,000 separators, one inside the other, each moving what it holds one
// unit along x; the square at the bottom lands 100,000 units away, and the
// square after the chain sees none of the moves.
TEST_F(PrimitiveFixture, TransformsComposeThroughAnyDepthOfSeparators) {
  constexpr int depth = 100000;
  SoGroup* level = root;
  for (int k = 0; k < depth; ++k) {
    auto next = new SoSeparator;
    auto move = new SoTransform;
    // Whole numbers of this size are exact in a float, so 100,000 additions of 1 gather no
    // rounding error and the result can be compared closely.
    move->translation.setValue(1, 0, 0);
    next->addChild(move);
    level->addChild(next);
    level = next;
  }
  level->addChild(square());
  // Follows the chain as a sibling of its outermost separator, so its triangles are the last two,
  // and a single move left behind would shift it from the origin.
  root->addChild(square());
  record();
  ASSERT_EQ(recorder.triangles.size(), 4u);
  SbBox3f bottom, after;
  for (int i = 0; i < 2; ++i)
    for (const auto& c : recorder.triangles[i].corners) bottom.extendBy(c.point);
  for (int i = 2; i < 4; ++i)
    for (const auto& c : recorder.triangles[i].corners) after.extendBy(c.point);
  expectNear(bottom.getMin(), {depth, 0, 0});
  expectNear(after.getMin(), {0, 0, 0});
}

}  // namespace

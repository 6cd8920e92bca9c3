// Tests of the scene's colours, pens and widths through the pipeline, and of apply through real scene nodes.
#include "SceneTestSupport.h"

#include "scene/SoCoordinate3.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoDrawStyle.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoSeparator.h"
#include "scene/SoTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;

namespace {

// Checks what the vectorizing action writes out for a scene's colours, line widths and pens. The
// first three tests hand a built scene, one face and one line, straight to a recording action, set
// one group of options on it and compare the recorded fills and strokes with expected values. The
// last test goes the longer way: it builds real scene nodes, applies the action to them and parses
// the action's log into the same kind of recording. Each pass makes its own action, so no setting
// carries over from one case to the next.
const SbColor black(0, 0, 0), white(1, 1, 1), red(1, 0, 0), teal(0, 0.5f, 0.5f);

// An unlit face on the left and a line on the right, both of one colour.
VectorScene faceAndLine(const SbColor& color, float lineWidth = 0) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  scene.triangles.push_back(triangle({-0.9f, -0.5f, 0}, {-0.1f, -0.5f, 0}, {-0.5f, 0.5f, 0}, color));
  addLine(scene, {{0.2f, 0, 0}, {0.8f, 0, 0}}, color, lineWidth);
  return scene;
}

// One method with a colour put in and the colour expected out; the same pair serves for the face
// and the line.
struct TranslationCase {
  int method;
  SbColor in, out;
};

// Runs each case through a fresh action and expects the fill and the stroke to change alike. Full
// reversal takes each channel from 1, so teal (0, 0.5, 0.5) becomes (1, 0.5, 0.5), while the
// black-and-white method leaves teal alone.
TEST(SceneStyles, ColourTranslationChangesTheScenesFacesAndLines) {
  const TranslationCase cases[] = {
      {SoVectorizeAction::REVERSE_ONLY_BLACK_AND_WHITE, black, white},
      {SoVectorizeAction::REVERSE_ONLY_BLACK_AND_WHITE, white, black},
      {SoVectorizeAction::REVERSE_ONLY_BLACK_AND_WHITE, teal, teal},
      {SoVectorizeAction::AS_IS, black, black},
      {SoVectorizeAction::REVERSE, teal, SbColor(1, 0.5f, 0.5f)},
  };
  for (const TranslationCase& c : cases) {
    SCOPED_TRACE(c.method);
    RecordingAction action;
    setUpSquarePage(action);
    action.setColorTranslationMethod(static_cast<SoVectorizeAction::ColorTranslationMethod>(c.method));
    Recording picture = action.record(faceAndLine(c.in));
    // The counts are asserted, not just expected, because the lines below index the first element.
    ASSERT_EQ(picture.fills.size(), 1u);
    ASSERT_EQ(picture.strokes.size(), 1u);
    EXPECT_TRUE(near(picture.fills[0].color, c.out));
    EXPECT_TRUE(near(picture.strokes[0].color, c.out));
  }
}

// A scene width of 0 counts as 1, so both give 0.5 at a nominal width of 0.5, and 3 gives 1.5.
// With a nominal width of 0 the stroke is still recorded, with width 0.
TEST(SceneStyles, LinesAreTheirWidthTimesTheNominalWidthWide) {
  struct Case {
    float lineWidth, nominal, expected;
  } cases[] = {{0, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, {3, 0.5f, 1.5f}, {3, 0, 0}};
  for (const Case& c : cases) {
    RecordingAction action;
    setUpSquarePage(action);
    action.setNominalWidth(c.nominal);
    action.setLineEndStyle(SoVectorizeAction::ROUND_END);
    action.setLineJoinsStyle(SoVectorizeAction::ROUND_JOIN);
    Recording picture = action.record(faceAndLine(red, c.lineWidth));
    ASSERT_EQ(picture.strokes.size(), 1u);
    EXPECT_FLOAT_EQ(picture.strokes[0].width, c.expected) << c.lineWidth << " x " << c.nominal;
    EXPECT_EQ(picture.strokes[0].cap, 3);
    EXPECT_EQ(picture.strokes[0].join, 4);
  }
}

// The face takes the pen nearest in colour under either priority; only the line's choice moves. By
// width, 1.5 lies 0.1 from pen 2's 1.4 but 0.8 from pen 3's 0.7, so the teal line is drawn with
// the blue pen.
TEST(SceneStyles, PensByColourOrByWidthForLinesAndByColourForFaces) {
  SbColor colors[3] = {SbColor(1, 0, 0), SbColor(0, 0, 0.9f), SbColor(0, 0.6f, 0.6f)};
  float widths[3] = {0.1f, 1.4f, 0.7f};
  for (int priority : {1, 0}) {
    SCOPED_TRACE(priority ? "colour priority" : "width priority");
    RecordingAction action;
    setUpSquarePage(action);
    action.setNominalWidth(0.5f);
    action.setPenDescription(3, colors, widths);
    action.setColorPriority(priority);
    // A red-ish face and a teal line 3 x 0.5 = 1.5 mm wide.
    VectorScene scene = faceAndLine(SbColor(0.9f, 0.1f, 0.1f), 3);
    // Line colour is held per vertex, so both ends must be changed.
    scene.lineVertices[0].color = scene.lineVertices[1].color = teal;
    Recording picture = action.record(scene);
    ASSERT_EQ(picture.fills.size(), 1u);
    EXPECT_EQ(picture.fills[0].pen, 1);
    EXPECT_TRUE(near(picture.fills[0].color, colors[0]));
    ASSERT_EQ(picture.strokes.size(), 1u);
    int pen = priority ? 3 : 2;  // nearest colour: teal; nearest width: 1.4
    EXPECT_EQ(picture.strokes[0].pen, pen);
    // Pens are numbered from 1, the arrays from 0. The chosen pen replaces both the colour and the
    // width of the line.
    EXPECT_TRUE(near(picture.strokes[0].color, colors[pen - 1]));
    EXPECT_FLOAT_EQ(picture.strokes[0].width, widths[pen - 1]);
  }
}

// A small scene graph: an orthographic camera, a light, a material, a lit
// square, an unlit triangle moved in front of it and a wide line.
SoSeparator* sceneGraph(bool withLight) {
  // The root is returned without a reference, so the caller must ref it before applying an action.
  auto root = new SoSeparator;
  auto camera = new SoOrthographicCamera;
  camera->position = SbVec3f(0, 0, 5);
  camera->height = 2;
  root->addChild(camera);
  if (withLight) {
    auto light = new SoDirectionalLight;
    light->direction = SbVec3f(0, -1, -1);  // 45 degrees to the square's normal
    root->addChild(light);
  }
  auto square = new SoSeparator;
  auto material = new SoMaterial;
  material->diffuseColor = {SbColor(0.8f, 0.4f, 0.2f)};
  square->addChild(material);
  auto coordinates = new SoCoordinate3;
  coordinates->point = {SbVec3f(-0.8f, -0.8f, 0), SbVec3f(0.8f, -0.8f, 0), SbVec3f(0.8f, 0.8f, 0),
                        SbVec3f(-0.8f, 0.8f, 0)};
  square->addChild(coordinates);
  auto faces = new SoIndexedFaceSet;
  faces->coordIndex = {0, 1, 2, 3, -1};
  square->addChild(faces);
  root->addChild(square);

  auto marker = new SoSeparator;
  auto move = new SoTransform;
  // Puts the triangle at x and y from 0.3 to 0.5 and at z = 1, between the square and the camera
  // at z = 5.
  move->translation = SbVec3f(0.4f, 0.4f, 1);
  marker->addChild(move);
  auto flat = new SoLightModel;
  // Without lighting the marker stays pure green whichever light shines on the square.
  flat->model = SoLightModel::BASE_COLOR;
  marker->addChild(flat);
  auto green = new SoMaterial;
  green->diffuseColor = {SbColor(0, 1, 0)};
  marker->addChild(green);
  auto corners = new SoCoordinate3;
  corners->point = {SbVec3f(-0.1f, -0.1f, 0), SbVec3f(0.1f, -0.1f, 0), SbVec3f(0, 0.1f, 0)};
  marker->addChild(corners);
  auto triangleSet = new SoIndexedFaceSet;
  triangleSet->coordIndex = {0, 1, 2};
  marker->addChild(triangleSet);
  auto style = new SoDrawStyle;
  // At the test's nominal width of 0.25 this gives a stroke 1 wide.
  style->lineWidth = 4;
  marker->addChild(style);
  auto line = new SoIndexedLineSet;
  // Reuses the triangle's first two corners, so the line runs along its lower edge from (0.3, 0.3)
  // to (0.5, 0.3).
  line->coordIndex = {0, 1};
  marker->addChild(line);
  root->addChild(marker);
  return root;
}

TEST(SceneStyles, ApplyDrawsWhatTheNodesDescribe) {
  for (bool withLight : {false, true}) {
    SCOPED_TRACE(withLight ? "directional light" : "headlight");
    RecordingAction action;
    setUpSquarePage(action);
    action.setNominalWidth(0.25f);
    SoSeparator* root = sceneGraph(withLight);
    // Keeps the graph alive through apply; the matching unref then frees it. The parsing below
    // needs only the action's log.
    root->ref();
    action.apply(root);
    root->unref();
    Recording picture = parse(action.log);
    // The headlight looks straight at the square; the light comes in at 45
    // degrees, giving cos 45 of the colour.
    float shade = withLight ? std::sqrt(0.5f) : 1;
    SbColor lit(0.8f * shade, 0.4f * shade, 0.2f * shade);
    // This point is on the square but well away from the marker, so it shows the lit material
    // alone.
    std::optional<SbColor> atSquare = colourAt(picture.fills, paperOf(-0.5f, -0.5f));
    ASSERT_TRUE(atSquare);
    EXPECT_TRUE(near(*atSquare, lit, 2e-3f));
    // The marker is painted over the square's corner behind it.
    std::optional<SbColor> atMarker = colourAt(picture.fills, paperOf(0.4f, 0.38f));
    ASSERT_TRUE(atMarker);
    EXPECT_TRUE(near(*atMarker, SbColor(0, 1, 0)));
    ASSERT_EQ(picture.strokes.size(), 1u);
    EXPECT_FLOAT_EQ(picture.strokes[0].width, 1);
    // The stroke must start at (0.3, 0.3); x and y are checked apart, each against a paper point
    // that shares only that coordinate.
    EXPECT_NEAR(picture.strokes[0].points[0][0], paperOf(0.3f, 0)[0], 1e-3);
    EXPECT_NEAR(picture.strokes[0].points[0][1], paperOf(0, 0.3f)[1], 1e-3);
  }
}

}  // namespace

// Tests of hidden lines and points through the pipeline, and of the hidden-line drawing for writers that cannot paint over.
#include "SceneTestSupport.h"

#include "vectorize/VectorCapabilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace scenetest;

namespace {

const SbColor red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), grey(0.5f, 0.5f, 0.5f);
const unsigned plotter = ~0u & ~VectorCapabilities::OVERPAINT;

VectorScene squareScene() {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  return scene;
}

// A grey panel over the middle: x from -0.5 to 0.5, in front at z = 0.5.
void addPanel(VectorScene& scene) {
  addQuad(scene, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
          {-0.5f, 0.5f, 0.5f}, grey);
}

std::vector<const Stroke*> strokesOf(const Recording& picture, const SbColor& color) {
  std::vector<const Stroke*> result;
  for (const Stroke& stroke : picture.strokes)
    if (near(stroke.color, color)) result.push_back(&stroke);
  return result;
}

TEST(HiddenLine, ALineBehindAFaceIsCutWhereTheFaceHidesIt) {
  VectorScene scene = squareScene();
  addPanel(scene);
  addLine(scene, {{-0.9f, 0, 0}, {0.9f, 0, 0}}, red);        // behind the panel
  addLine(scene, {{-0.9f, 0.2f, 1}, {0.9f, 0.2f, 1}}, blue);  // in front of it
  // Through the panel: in front of it on the right only.
  addLine(scene, {{-0.9f, -0.2f, 0}, {0.9f, -0.2f, 1}}, green);
  RecordingAction action;
  setUpSquarePage(action);
  Recording picture = action.record(scene);

  std::vector<const Stroke*> behind = strokesOf(picture, red);
  ASSERT_EQ(behind.size(), 2u);
  EXPECT_NEAR(behind[0]->points.front()[0], 15, 1e-3);
  EXPECT_NEAR(behind[0]->points.back()[0], 35, 1e-3);
  EXPECT_NEAR(behind[1]->points.front()[0], 85, 1e-3);
  EXPECT_NEAR(behind[1]->points.back()[0], 105, 1e-3);

  std::vector<const Stroke*> front = strokesOf(picture, blue);
  ASSERT_EQ(front.size(), 1u);
  EXPECT_EQ(front[0]->points.size(), 2u);

  // z = 0.5 at x = 0: the green line leaves the panel's back there.
  std::vector<const Stroke*> through = strokesOf(picture, green);
  ASSERT_EQ(through.size(), 2u);
  EXPECT_NEAR(through[0]->points.back()[0], 35, 1e-3);
  EXPECT_NEAR(through[1]->points.front()[0], 60, 1e-3);
  EXPECT_NEAR(through[1]->points.back()[0], 105, 1e-3);
  // Lines come after the faces, which they lie on.
  EXPECT_EQ(picture.log[2].rfind("fill", 0), 0u);
  EXPECT_EQ(picture.log[picture.log.size() - 3].rfind("stroke", 0), 0u);
}

TEST(HiddenLine, APolylineKeepsItsJoinsWhereItIsVisibleAndAClosedOneStaysClosed) {
  VectorScene scene = squareScene();
  addPanel(scene);
  // A zigzag whose middle vertex lies behind the panel.
  addLine(scene, {{-0.9f, -0.8f, 0}, {-0.7f, 0.8f, 0}, {0, 0, 0}, {0.7f, 0.8f, 0}, {0.9f, -0.8f, 0}},
          red);
  // A closed square in front of everything.
  addLine(scene, {{-0.8f, -0.8f, 1}, {0.8f, -0.8f, 1}, {0.8f, 0.8f, 1}, {-0.8f, 0.8f, 1}}, blue, 0,
          true);
  RecordingAction action;
  setUpSquarePage(action);
  Recording picture = action.record(scene);
  std::vector<const Stroke*> zigzag = strokesOf(picture, red);
  ASSERT_EQ(zigzag.size(), 2u);
  EXPECT_EQ(zigzag[0]->points.size(), 3u);  // start, the first corner, the panel's edge
  EXPECT_EQ(zigzag[1]->points.size(), 3u);
  std::vector<const Stroke*> square = strokesOf(picture, blue);
  ASSERT_EQ(square.size(), 1u);
  EXPECT_TRUE(square[0]->closed);
  EXPECT_EQ(square[0]->points.size(), 4u);
}

TEST(HiddenLine, PointsBehindAFaceAreDroppedAndOthersAreDots) {
  VectorScene scene = squareScene();
  addPanel(scene);
  scene.points.push_back({{0, 0, 0}, red, 2});       // behind
  scene.points.push_back({{0.1f, 0, 1}, green, 0});  // in front, default size
  scene.points.push_back({{0.8f, 0.8f, 0}, blue, 3});  // beside
  // A line of one point twice is a point too: dropped behind the panel.
  const SbColor yellow(1, 1, 0);
  addLine(scene, {{0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}}, yellow);
  RecordingAction action;
  setUpSquarePage(action);
  action.setNominalWidth(0.5f);
  Recording picture = action.record(scene);
  EXPECT_TRUE(strokesOf(picture, red).empty());
  EXPECT_TRUE(strokesOf(picture, yellow).empty());
  std::vector<const Stroke*> inFront = strokesOf(picture, green), beside = strokesOf(picture, blue);
  ASSERT_EQ(inFront.size(), 1u);
  ASSERT_EQ(beside.size(), 1u);
  EXPECT_EQ(inFront[0]->points.size(), 2u);
  EXPECT_EQ(inFront[0]->points[0], inFront[0]->points[1]);
  EXPECT_EQ(inFront[0]->cap, 3);  // round: a dot
  EXPECT_FLOAT_EQ(inFront[0]->width, 0.5f);
  EXPECT_FLOAT_EQ(beside[0]->width, 1.5f);
}

// For a writer that cannot paint over, faces come with their sides as lines:
// each side once, in the face's colour, cut to its visible parts.
TEST(HiddenLine, APlotterGetsTheVisibleSidesOfFacesOnce) {
  VectorScene scene = squareScene();
  addPanel(scene);
  // A red square behind the panel, larger, its sides partly hidden.
  addQuad(scene, {-0.7f, -0.3f, 0}, {0.7f, -0.3f, 0}, {0.7f, 0.3f, 0}, {-0.7f, 0.3f, 0}, red);
  RecordingAction action(plotter);
  setUpSquarePage(action);
  Recording picture = action.record(scene);
  // The panel's four sides, whole; the diagonal that cuts the quad is no side.
  std::vector<const Stroke*> panel = strokesOf(picture, grey);
  ASSERT_EQ(panel.size(), 4u);
  for (const Stroke* side : panel) {
    EXPECT_EQ(side->points.size(), 2u);
    float length = std::hypot(side->points[1][0] - side->points[0][0],
                              side->points[1][1] - side->points[0][1]);
    EXPECT_NEAR(length, 50, 1e-3);
  }
  // The red square's top and bottom show on either side of the panel, its
  // left and right sides whole: 2 + 2 + 2 lines, none under the panel.
  std::vector<const Stroke*> back = strokesOf(picture, red);
  EXPECT_EQ(back.size(), 6u);
  for (const Stroke* side : back)
    for (const SbVec2f& p : side->points)
      EXPECT_FALSE(p[0] > 35.01f && p[0] < 84.99f) << p[0] << ", " << p[1];
  // The red fills do not reach under the panel either.
  for (const Fill& fill : picture.fills) {
    if (!near(fill.color, red)) continue;
    for (const SbVec2f& p : fill.points) EXPECT_FALSE(p[0] > 35.01f && p[0] < 84.99f);
  }
}

// The background, too, is painted only where no face is: around the view
// and between the faces, in its own colour (the page's colours are not
// translated), so nothing on the plot is painted twice.
TEST(HiddenLine, APlotterGetsTheBackgroundOnlyWhereNoFaceIs) {
  VectorScene scene = squareScene();
  scene.triangles.push_back(triangle({-0.8f, -0.6f, -0.4f}, {0.8f, -0.6f, 0.4f}, {0, 0.8f, 0}, red));
  scene.triangles.push_back(triangle({-0.8f, -0.5f, 0.4f}, {0.8f, -0.5f, -0.4f}, {0, 0.7f, 0}, blue));
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wider than the view" : "the view's shape");
    RecordingAction action(plotter);
    action.setDrawingDimensions(wide ? 160 : 100, 100);
    action.setStartPosition(10, 10);
    action.setBackgroundColor(1, SbColor(0, 0, 0));
    Recording picture = action.record(scene);
    float right = wide ? 170 : 110, offset = wide ? 30 : 0;
    int faces = 0;
    for (float y = 10.37f; y < 110; y += 1.3f)
      for (float x = 10.21f; x < right; x += 1.3f) {
        SbVec2f p(x, y);
        ASSERT_EQ(coverCount(picture.fills, p), 1) << x << ", " << y;
        std::optional<SbColor> expected = rayCast(scene, SbVec2f(x - offset, y));
        if (x < 10 + offset || x > 110 + offset) expected.reset();
        std::optional<SbColor> drawn = colourAt(picture.fills, p);
        if (!expected) {
          EXPECT_TRUE(near(*drawn, SbColor(0, 0, 0))) << x << ", " << y;
        } else {
          ++faces;
        }
      }
    EXPECT_GT(faces, 1000);
  }
}

// On a scene of faces through each other, no point of a drawn side of face
// F has another face in front of it (each face has a colour of its own):
// nothing hidden is drawn.
TEST(HiddenLine, APlotterDrawsNoSideUnderANearerFace) {
  VectorScene scene = squareScene();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> place(-0.8f, 0.8f), depth(-1, 1);
  for (int i = 0; i < 25; ++i) {
    SbVec3f c(place(random), place(random), depth(random));
    auto corner = [&] {
      return c + SbVec3f(place(random) * 0.5f, place(random) * 0.5f, depth(random) * 0.5f);
    };
    SbColor colour(static_cast<float>(i % 5) / 4, static_cast<float>(i / 5) / 4, 0.5f);
    scene.triangles.push_back(triangle(corner(), corner(), corner(), colour));
  }
  RecordingAction action(plotter);
  setUpSquarePage(action);
  Recording picture = action.record(scene);
  ASSERT_GT(picture.strokes.size(), 30u);
  int checked = 0;
  for (const Stroke& stroke : picture.strokes) {
    const VectorScene::Triangle* face = nullptr;
    for (const VectorScene::Triangle& t : scene.triangles)
      if (near(t.color, stroke.color)) face = &t;
    ASSERT_NE(face, nullptr);
    const SbVec2f a = stroke.points.front(), b = stroke.points.back();
    float length = std::hypot(b[0] - a[0], b[1] - a[1]);
    // Away from the ends, where the side meets what hides the rest of it.
    for (float t = 0.05f; t < 0.951f; t += 0.05f) {
      SbVec2f p(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]));
      std::optional<double> side = rayDistance(scene, p, *face, false);
      if (!side || length < 0.5f) continue;
      for (const VectorScene::Triangle& other : scene.triangles) {
        if (&other == face) continue;
        std::optional<double> at = rayDistance(scene, p, other, true);
        EXPECT_FALSE(at && *at < *side - 1e-3)
            << "a side drawn under another face at " << p[0] << ", " << p[1];
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

// A sphere whose poles point at the eye and away from it, in front of a
// fan of triangles. The faces at a pole have a side of no length; the back
// pole's lie under the sphere. A plotter gets no dot for any of them, and
// nothing of the sphere's back half or of the fan where the sphere hides them.
TEST(HiddenLine, APlotterDrawsNoDotOfASideOfNoLengthAndNothingHidden) {
  VectorScene scene = squareScene();
  const SbColor front(0.9f, 0.6f, 0.1f), back(0.1f, 0.6f, 0.9f), fan(0.2f, 0.8f, 0.2f);
  const int rows = 12, columns = 16;
  const float radius = 0.5f, middle = 0.3f;
  auto at = [&](int i, int j) {
    double theta = M_PI * i / rows, phi = 2 * M_PI * j / columns;
    return SbVec3f(static_cast<float>(radius * std::sin(theta) * std::cos(phi)),
                   static_cast<float>(radius * std::sin(theta) * std::sin(phi)),
                   static_cast<float>(middle + radius * std::cos(theta)));
  };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      addQuad(scene, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1),
              i < rows / 2 ? front : back);
  for (int k = 0; k < 12; ++k) {
    float a = static_cast<float>(k * M_PI / 6), b = static_cast<float>((k + 1) * M_PI / 6);
    scene.triangles.push_back(triangle({0, 0, -0.6f}, {0.9f * std::cos(a), 0.9f * std::sin(a), -0.6f},
                                       {0.9f * std::cos(b), 0.9f * std::sin(b), -0.6f}, fan));
  }
  RecordingAction action(plotter);
  setUpSquarePage(action);
  Recording picture = action.record(scene);
  ASSERT_FALSE(strokesOf(picture, fan).empty());
  ASSERT_FALSE(strokesOf(picture, front).empty());
  for (const Stroke& stroke : picture.strokes) {
    bool dot = true;
    for (const SbVec2f& p : stroke.points) dot = dot && p == stroke.points[0];
    EXPECT_FALSE(dot) << "a dot at " << stroke.points[0][0] << ", " << stroke.points[0][1];
    if (near(stroke.color, front)) continue;
    // The sphere's outline is 25 mm round the middle of the page; inside
    // it only its front half shows.
    for (const SbVec2f& p : stroke.points)
      EXPECT_GT(std::hypot(p[0] - 60, p[1] - 60), 24.5f) << "hidden, at " << p[0] << ", " << p[1];
  }
}

}  // namespace

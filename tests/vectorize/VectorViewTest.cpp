// Tests of the camera through the pipeline: the view of a scene without a camera, the fit and centring of a camera's view, landscape, and the near plane.
#include "SceneTestSupport.h"

#include "vectorize/VectorProjection.h"
#include "vectorize/VectorView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;

namespace {

const SbColor red(1, 0, 0), blue(0, 0, 1);

struct Box {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

Box boxOf(const std::vector<Fill>& fills, const SbColor* only = nullptr) {
  Box box;
  for (const Fill& fill : fills) {
    if (only && !near(fill.color, *only)) continue;
    for (const SbVec2f& p : fill.points) {
      box.left = std::min(box.left, p[0]);
      box.bottom = std::min(box.bottom, p[1]);
      box.right = std::max(box.right, p[0]);
      box.top = std::max(box.top, p[1]);
    }
  }
  return box;
}

// A quad far larger than any view, facing the camera: it fills the view.
void addWall(VectorScene& scene, const SbColor& color) {
  addQuad(scene, {-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}, color);
}

TEST(VectorView, ASceneWithoutACameraIsSeenWholeAndCentred) {
  // A square of side 2 at the origin, in a wide drawing area.
  VectorScene scene;
  addQuad(scene, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, red);
  RecordingAction action;
  action.setDrawingDimensions(200, 100);
  action.setStartPosition(10, 10);
  Recording picture = action.record(scene);
  Box box = boxOf(picture.fills);
  // Inside the area, centred in it (the area's centre is 110, 60).
  EXPECT_GE(box.left, 10);
  EXPECT_LE(box.right, 210);
  EXPECT_GE(box.bottom, 10);
  EXPECT_LE(box.top, 110);
  EXPECT_NEAR((box.left + box.right) / 2, 110, 0.01);
  EXPECT_NEAR((box.bottom + box.top) / 2, 60, 0.01);
  // Square, as large as the bounding sphere allows: the sphere of radius
  // sqrt(2) fits the height of 100 mm, so the square is 100 / sqrt(2) high
  // up to the perspective's enlargement of its near plane.
  EXPECT_NEAR(box.right - box.left, box.top - box.bottom, 0.01);
  EXPECT_GT(box.top - box.bottom, 100 / std::sqrt(2.0f) * 0.9f);
  EXPECT_LT(box.top - box.bottom, 100.0f);
  // Lit by the headlight along the view: full colour, facing it.
  EXPECT_TRUE(near(picture.fills[0].color, red, 0.01f));
}

struct FitCase {
  const char* name;
  float width, height;  // drawing area, at 10, 10
  bool landscape;
  float aspect;         // the camera's
  Box expected;         // the view on the paper
};

const FitCase fitCases[] = {
    // A view twice as wide as high in a square: full width, centred in height.
    {"wideViewInASquare", 100, 100, false, 2, {10, 35, 110, 85}},
    // A tall view in a wide area: full height, centred in width.
    {"tallViewInAWideArea", 200, 100, false, 0.5f, {85, 10, 135, 110}},
    // Landscape turns the picture: 100 x 60 on the paper, a picture 60 wide
    // and 100 high, the square view 60 x 60 centred in its height, which
    // runs across the paper.
    {"squareViewInLandscape", 100, 60, true, 1, {30, 10, 90, 70}},
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class ViewFit : public testing::TestWithParam<FitCase> {};

TEST_P(ViewFit, TheCamerasViewFillsTheAreaAsFarAsItsAspectAllows) {
  const FitCase& c = GetParam();
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  scene.camera.aspectRatio = c.aspect;
  addWall(scene, blue);
  RecordingAction action;
  action.setDrawingDimensions(c.width, c.height);
  action.setStartPosition(10, 10);
  if (c.landscape) action.setOrientation(SoVectorizeAction::LANDSCAPE);
  Box box = boxOf(action.record(scene).fills);
  EXPECT_NEAR(box.left, c.expected.left, 0.01);
  EXPECT_NEAR(box.bottom, c.expected.bottom, 0.01);
  EXPECT_NEAR(box.right, c.expected.right, 0.01);
  EXPECT_NEAR(box.top, c.expected.top, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewFit, testing::ValuesIn(fitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VectorView, LandscapeTurnsThePictureAQuarterCounterClockwise) {
  // A small marker on the right of the view (world +x) ends up at the top of
  // the paper, one at the top of the view (world +y) on its left.
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  scene.triangles.push_back(triangle({0.8f, -0.1f, 0}, {0.95f, 0, 0}, {0.8f, 0.1f, 0}, red));
  scene.triangles.push_back(triangle({-0.1f, 0.8f, 0}, {0.1f, 0.8f, 0}, {0, 0.95f, 0}, blue));
  RecordingAction action;
  setUpSquarePage(action);
  action.setOrientation(SoVectorizeAction::LANDSCAPE);
  Recording picture = action.record(scene);
  Box right = boxOf(picture.fills, &red), up = boxOf(picture.fills, &blue);
  EXPECT_GT(right.bottom, 90);                       // near the top of the area (110)
  EXPECT_NEAR((right.left + right.right) / 2, 60, 3);  // in the middle across
  EXPECT_LT(up.right, 30);                            // near its left side (10)
  EXPECT_NEAR((up.bottom + up.top) / 2, 60, 3);
}

TEST(VectorView, FacesCrossingTheNearPlaneAreCutThereBeforeTheDivision) {
  // A face from 1 before the eye to 5 behind it: only its part beyond the
  // near plane (distance 0.5) remains, and nothing behind the eye wraps
  // around into the picture.
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera.kind = VectorScene::Camera::PERSPECTIVE;
  scene.camera.toWorld = SbMatrix::translation(SbVec3f(0, 0, 4));
  scene.camera.nearDistance = 0.5f;
  scene.camera.farDistance = 20;
  scene.camera.aspectRatio = 1;
  scene.triangles.push_back(triangle({-0.1f, -0.1f, 3}, {0.1f, -0.1f, 3}, {0, -0.1f, 9}, red));
  VectorView view(scene, 100, 100);
  VectorProjection projection;
  projection.build(scene, view, 256, false);
  ASSERT_FALSE(projection.triangles.empty());
  for (const VectorProjection::Triangle& t : projection.triangles)
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(t.x[i], -0.01f);
      EXPECT_LE(t.x[i], 256.01f);
      EXPECT_GE(t.y[i], -0.01f);
      EXPECT_LE(t.y[i], 256.01f);
      // depth -1/w: at most -1/far, at least -1/near.
      EXPECT_GE(t.depth[i], -1 / 0.5f - 1e-4f);
      EXPECT_LE(t.depth[i], -1 / 20.0f + 1e-4f);
    }
  // The cut runs along the near plane: corners lie on it.
  float nearest = 0;
  for (const VectorProjection::Triangle& t : projection.triangles)
    for (float d : t.depth) nearest = std::min(nearest, d);
  EXPECT_NEAR(nearest, -1 / 0.5f, 1e-4);
}

TEST(VectorView, ACameraThatMakesNoViewIsMadeWorkable) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera.kind = VectorScene::Camera::PERSPECTIVE;
  scene.camera.toWorld = SbMatrix::translation(SbVec3f(0, 0, 5));
  scene.camera.nearDistance = -1;  // behind the eye
  scene.camera.farDistance = -2;   // before the near plane
  scene.camera.heightAngle = 7;    // more than half a turn
  scene.camera.aspectRatio = 0;    // none
  addQuad(scene, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, red);
  RecordingAction action;
  setUpSquarePage(action);
  Recording picture = action.record(scene);
  ASSERT_FALSE(picture.fills.empty());
  Box box = boxOf(picture.fills);
  EXPECT_NEAR((box.left + box.right) / 2, 60, 0.01);
  EXPECT_NEAR((box.bottom + box.top) / 2, 60, 0.01);
}

}  // namespace

namespace {

TEST(VectorView, CornersThatAreNoNumbersLeaveOutOnlyTheirFaces) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  float nan = std::nanf(""), inf = INFINITY;
  scene.triangles.push_back(triangle({nan, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, blue));
  scene.triangles.push_back(triangle({-0.5f, 0, 0}, {inf, 0, 0}, {0, -0.5f, 0}, blue));
  scene.triangles.push_back(triangle({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}, red));
  addLine(scene, {{nan, 0, 0}, {0.5f, 0.5f, 0}}, blue);
  scene.points.push_back({{inf, 0, 0}, blue, 1});
  RecordingAction action;
  setUpSquarePage(action);
  Recording picture = action.record(scene);
  ASSERT_EQ(picture.fills.size(), 1u);
  EXPECT_TRUE(near(picture.fills[0].color, red));
  EXPECT_TRUE(picture.strokes.empty());
}

}  // namespace

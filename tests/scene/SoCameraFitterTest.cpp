// Tests of SoBoundingBoxAction and SoCameraFitter: the box around what a scene draws, and a camera that sees all of it.
#include "scene/SoBoundingBoxAction.h"
#include "scene/SoCameraFitter.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoPointSet.h"
#include "scene/SoSeparator.h"
#include "scene/SoTransform.h"

#include "scene/PrimitiveRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using scenetest::expectNear;
using scenetest::PrimitiveRecorder;

namespace {

TEST(SoBoundingBoxAction, HoldsEveryDrawnCornerInWorldCoordinates) {
  auto root = new SoSeparator;
  root->ref();
  auto move = new SoTransform;
  move->translation.setValue(0, 0, -3);
  root->addChild(move);
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{1, 1, 1}, {2, -1, 0}, {9, 9, 9}};
  root->addChild(coordinates);
  auto lines = new SoIndexedLineSet;
  lines->coordIndex = {0, 1};
  root->addChild(lines);
  root->addChild(new SoPerspectiveCamera);  // a camera is no part of the box
  SoBoundingBoxAction action;
  action.apply(root);
  expectNear(action.getBoundingBox().getMin(), {1, -1, -3});
  expectNear(action.getBoundingBox().getMax(), {2, 1, -2});

  auto points = new SoPointSet;
  points->startIndex = 2;
  root->addChild(points);
  action.apply(root);
  expectNear(action.getBoundingBox().getMax(), {9, 9, 6});

  auto empty = new SoSeparator;
  empty->ref();
  action.apply(empty);  // a new apply starts from an empty box
  EXPECT_TRUE(action.getBoundingBox().isEmpty());
  empty->unref();
  root->unref();
}

// Indexed shapes give the box their corners without making primitives: it
// must be the box of what they draw, faces left out (a bad index, too few
// corners) left out of it too.
TEST(SoBoundingBoxAction, OfIndexedShapesIsTheBoxOfTheirPrimitives) {
  auto root = new SoSeparator;
  root->ref();
  auto move = new SoTransform;
  move->translation.setValue(0.5f, 0, -3);
  move->scaleFactor.setValue(2, 1, 1);
  root->addChild(move);
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 4},
                        {-7, -7, -7}, {8, 8, 8}, {3, 3, 3}};
  root->addChild(coordinates);
  auto faces = new SoIndexedFaceSet;
  // A concave five-corner face; one with an index past the points; one of
  // two corners; a triangle without the final -1.
  faces->coordIndex = {0, 1, 4, 2, 3, -1, 5, 1, 99, -1, 6, 0, -1, 0, 7, 3};
  root->addChild(faces);
  auto lines = new SoIndexedLineSet;
  lines->coordIndex = {6, -1, 2, 5, -1, -8, 6};  // one corner; a line; a bad index
  root->addChild(lines);
  PrimitiveRecorder primitives;
  primitives.apply(root);
  SbBox3f drawn;
  for (const PrimitiveRecorder::Triangle& t : primitives.triangles)
    for (const SoPrimitiveVertex& corner : t.corners) drawn.extendBy(corner.point);
  for (const PrimitiveRecorder::Polyline& line : primitives.polylines)
    for (const SoPrimitiveVertex& corner : line.corners) drawn.extendBy(corner.point);
  ASSERT_FALSE(drawn.isEmpty());
  SoBoundingBoxAction action;
  action.apply(root);
  expectNear(action.getBoundingBox().getMin(), drawn.getMin());
  expectNear(action.getBoundingBox().getMax(), drawn.getMax());
  root->unref();
}

struct ViewCase {
  const char* name;
  SbVec3f towardEye, up;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class FittedCamera : public testing::TestWithParam<ViewCase> {};

// The box's corners seen through the fitted camera: all inside the view and
// between near and far, and the farthest out close to the edge of the view
// (the fit is tight).
TEST_P(FittedCamera, SeesTheWholeBoxAndFillsItsView) {
  const SbBox3f box({-1, 2, 3}, {4, 3, 10});
  auto camera = new SoPerspectiveCamera;
  camera->ref();
  camera->heightAngle = 0.6f;
  ASSERT_TRUE(SoCameraFitter::fit(*camera, box, GetParam().towardEye, GetParam().up));
  EXPECT_EQ(camera->heightAngle, 0.6f);
  EXPECT_EQ(camera->aspectRatio, 1);

  SbMatrix toCamera;
  ASSERT_TRUE(camera->getCameraMatrix().invert(toCamera));
  const float slope = std::tan(0.3f);
  float widest = 0;
  for (int i = 0; i < 8; ++i) {
    const SbVec3f p = toCamera.multVecMatrix(box.getCorner(i));
    const float depth = -p[2];
    EXPECT_GT(depth, camera->nearDistance);
    EXPECT_LT(depth, camera->farDistance);
    widest = std::max({widest, std::abs(p[0]) / (slope * depth), std::abs(p[1]) / (slope * depth)});
  }
  EXPECT_LE(widest, 1);
  EXPECT_GT(widest, 0.9f);

  // The camera looks along -towardEye, with up pointing up where it can.
  SbVec3f look = camera->orientation.multDirMatrix({0, 0, -1});
  SbVec3f expected = -GetParam().towardEye;
  expected.normalize();
  expectNear(look, expected);
  const SbVec3f upward = camera->orientation.multDirMatrix({0, 1, 0});
  EXPECT_GT(upward.dot(GetParam().up), 0);
  EXPECT_NEAR(upward.dot(look), 0, 1e-5f);
  camera->unref();
}

INSTANTIATE_TEST_SUITE_P(Cases, FittedCamera,
                         testing::Values(ViewCase{"Front", {0, 0, 1}, {0, 1, 0}},
                                         ViewCase{"Right", {1, 0, 0}, {0, 1, 0}},
                                         ViewCase{"Top", {0, 1, 0}, {0, 0, -1}},
                                         ViewCase{"Iso", {1, 1, 1}, {0, 1, 0}},
                                         ViewCase{"UnnormalizedBack", {0, 0, -8}, {0, 3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoCameraFitter, UpAlongTheViewIsReplaced) {
  auto camera = new SoPerspectiveCamera;
  camera->ref();
  ASSERT_TRUE(SoCameraFitter::fit(*camera, SbBox3f({0, 0, 0}, {1, 1, 1}), {0, 1, 0}, {0, 1, 0}));
  const SbVec3f upward = camera->orientation.multDirMatrix({0, 1, 0});
  EXPECT_NEAR(upward.length(), 1, 1e-5f);
  EXPECT_NEAR(upward[1], 0, 1e-5f);
  camera->unref();
}

TEST(SoCameraFitter, EmptyBoxOrNoDirectionChangesNothing) {
  auto camera = new SoPerspectiveCamera;
  camera->ref();
  EXPECT_FALSE(SoCameraFitter::fit(*camera, SbBox3f(), {0, 0, 1}, {0, 1, 0}));
  EXPECT_FALSE(SoCameraFitter::fit(*camera, SbBox3f({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(camera->position, SbVec3f(0, 0, 1));
  camera->unref();
}

TEST(SoCameraFitter, SinglePointIsSeenFromNearby) {
  auto camera = new SoPerspectiveCamera;
  camera->ref();
  ASSERT_TRUE(SoCameraFitter::fit(*camera, SbBox3f({2, 2, 2}, {2, 2, 2}), {0, 0, 1}, {0, 1, 0}));
  EXPECT_GT(camera->position[2], 2);
  EXPECT_GT(camera->nearDistance, 0);
  EXPECT_GT(camera->farDistance, camera->nearDistance);
  camera->unref();
}

}  // namespace

// Tests of the projection: its faces in the scene's order whatever clipping makes of them, and its face edges, each side outlined once in the colour of the first face that has it.
#include "SceneTestSupport.h"

#include "vectorize/VectorProjection.h"
#include "vectorize/VectorRasterFrame.h"
#include "vectorize/VectorView.h"

#include <gtest/gtest.h>

#include <cmath>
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

VectorScene::Triangle facing(VectorScene::Triangle t, VectorScene::Triangle::Facing side) {
  t.facing = side;
  return t;
}

// A one-sided face is left out where the eye sees its back, through either
// kind of camera, and looking the other way turns which side that is.
TEST(VectorProjection, OneSidedFacesSeenFromBehindAreLeftOut) {
  using Face = VectorScene::Triangle;
  // Counter-clockwise seen from +z, where both cameras are.
  const Face toEye = triangle({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}, red);
  const Face awayFromEye = triangle({-0.5f, -0.5f, 0}, {0, 0.5f, 0}, {0.5f, -0.5f, 0}, red);
  struct Case {
    const char* name;
    Face face;
    bool drawn;
  };
  const Case cases[] = {
      {"both sides, front to the eye", toEye, true},
      {"both sides, back to the eye", awayFromEye, true},
      {"counter-clockwise front to the eye", facing(toEye, Face::FRONT_COUNTERCLOCKWISE), true},
      {"counter-clockwise front away", facing(awayFromEye, Face::FRONT_COUNTERCLOCKWISE), false},
      {"clockwise front to the eye", facing(awayFromEye, Face::FRONT_CLOCKWISE), true},
      {"clockwise front away", facing(toEye, Face::FRONT_CLOCKWISE), false},
  };
  for (bool perspective : {false, true})
    for (bool fromBelow : {false, true})
      for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + (perspective ? ", perspective" : ", orthographic") +
                     (fromBelow ? ", seen from -z" : ""));
        VectorScene scene;
        scene.hasCamera = true;
        scene.camera = squareCamera();
        if (perspective) scene.camera.kind = VectorScene::Camera::PERSPECTIVE;
        if (fromBelow) {
          // Turned half round about y: at -z looking up +z.
          scene.camera.toWorld = SbMatrix::rotation(SbVec3f(0, 1, 0), static_cast<float>(M_PI)) * scene.camera.toWorld;
        }
        scene.triangles = {test.face};
        const VectorView view(scene, 100, 100);
        VectorProjection projection;
        projection.build(scene, view, 256, false);
        // From -z each face shows its other side.
        const bool drawn = test.face.facing == Face::BOTH_SIDES || test.drawn != fromBelow;
        EXPECT_EQ(projection.triangles.size(), drawn ? 1u : 0u);
      }
}

// The sides of a face left out are not outlined, but a side it shares with
// a face drawn is, in that face's colour, though the face left out has it
// first.
TEST(VectorProjection, FacesLeftOutOutlineNoSides) {
  using Face = VectorScene::Triangle;
  const SbVec3f a(-1, -1, 0), b(1, -1, 0), c(0, 1, 0), below(0, -2, 0);
  VectorScene scene;
  // Its front is clockwise: seen from +z, its back.
  scene.triangles = {facing(marked(a, below, b, blue, 7), Face::FRONT_CLOCKWISE),
                     facing(marked(a, b, c, red, 7), Face::FRONT_COUNTERCLOCKWISE)};
  EXPECT_EQ(edgeColours(scene), (std::map<std::string, int>{{"red", 3}}));
}

// Faces that clipping drops, faces it cuts into two triangles and faces it
// leaves, in stretches longer than the chunks the faces are projected by
// (so that a chunk gives more triangles than it has faces, with and without
// dropped faces before it to make room): the triangles are those of each
// face projected alone, in the scene's order, on any number of threads.
TEST(VectorProjection, TrianglesComeInTheScenesOrderWhateverClippingMakesOfTheFaces) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  enum Kind { INSIDE, OUTSIDE, ACROSS };
  auto add = [&](Kind kind, int k) {
    const float y = -0.9f + 1.8f * static_cast<float>(k % 97) / 97;
    const SbColor color(static_cast<float>(k % 7) / 7, static_cast<float>(k % 11) / 11,
                        static_cast<float>(kind) / 2);
    const float x = kind == INSIDE ? -0.5f : kind == OUTSIDE ? 1.5f : 0.8f;
    // Across the view's right side a face is cut into a quadrilateral.
    scene.triangles.push_back(triangle({x, y, 0}, {x + 0.7f, y, 0}, {x + 0.1f, y + 0.05f, 0}, color));
  };
  const int stretch = 3000;
  for (int k = 0; k < stretch; ++k) add(k < stretch / 2 ? OUTSIDE : ACROSS, k);
  for (int k = 0; k < stretch; ++k) add(ACROSS, k);
  for (int k = 0; k < stretch; ++k) add(k % 3 == 0 ? ACROSS : INSIDE, k);

  const VectorView view(scene, 100, 100);
  std::vector<VectorProjection::Triangle> expected;
  std::vector<SbColor> expectedColors;
  for (const VectorScene::Triangle& face : scene.triangles) {
    VectorScene alone;
    alone.hasCamera = true;
    alone.camera = scene.camera;
    alone.triangles = {face};
    VectorProjection projection;
    projection.build(alone, view, 256, false);
    expected.insert(expected.end(), projection.triangles.begin(), projection.triangles.end());
    expectedColors.insert(expectedColors.end(), projection.colors.begin(), projection.colors.end());
  }
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(stretch / 2 * 2 + stretch * 2 + stretch * 2 / 3 + stretch / 3 * 2));
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    VectorProjection projection;
    projection.build(scene, view, 256, false, threads);
    ASSERT_EQ(projection.triangles.size(), expected.size());
    ASSERT_EQ(projection.colors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const VectorProjection::Triangle& got = projection.triangles[i];
      const VectorProjection::Triangle& want = expected[i];
      bool same = projection.colors[i] == expectedColors[i];
      for (int c = 0; c < 3; ++c)
        same = same && got.x[c] == want.x[c] && got.y[c] == want.y[c] && got.depth[c] == want.depth[c];
      ASSERT_TRUE(same) << "triangle " << i;
    }
  }
}

// The raster's frame is the box of the scene as the view sees it, two
// pixels wider all round; where that would not help or cannot be known it
// is the whole view.
TEST(VectorRasterFrame, FitsTheSceneWithAMarginOrKeepsTheWholeView) {
  struct Case {
    const char* name;
    std::vector<VectorScene::Triangle> faces;
    bool perspective;
    double x0, y0, x1, y1;  // expected, before the margin
  };
  const SbColor grey(0.5f, 0.5f, 0.5f);
  const Case cases[] = {
      {"a quarter of the view", {triangle({0.2f, 0.3f, 0}, {0.8f, 0.3f, 0}, {0.5f, 0.9f, 0}, grey)}, false,
       0.6, 0.65, 0.9, 0.95},
      {"a face off the view's side is cut at it", {triangle({0.5f, -0.5f, 0}, {3, -0.5f, 0}, {0.5f, 0, 0}, grey)},
       false, 0.75, 0.25, 1, 0.5},
      {"filling the view", {triangle({-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, grey)}, false, 0, 0, 1, 1},
      // Across most of the view's long side a frame would give no face more
      // pixels.
      {"across most of the view", {triangle({-0.85f, -0.1f, 0}, {0.85f, -0.1f, 0}, {0, 0.1f, 0}, grey)},
       false, 0, 0, 1, 1},
      {"nothing", {}, false, 0, 0, 1, 1},
      // The camera stands at z = 5: a corner at z = 6 lies behind it.
      {"a corner behind the eye", {triangle({0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.1f, 0.2f, 6}, grey)}, true,
       0, 0, 1, 1},
  };
  const int longSide = 256;
  const double margin = 2.0 / longSide;
  for (const Case& test : cases) {
    VectorScene scene;
    scene.hasCamera = true;
    scene.camera = squareCamera();
    if (test.perspective) scene.camera.kind = VectorScene::Camera::PERSPECTIVE;
    scene.triangles = test.faces;
    const VectorView view(scene, 100, 100);
    const VectorRasterFrame frame = VectorRasterFrame::around(scene, view, longSide, 1);
    const bool whole = test.x0 == 0 && test.y0 == 0 && test.x1 == 1 && test.y1 == 1;
    const double m = whole ? 0 : margin;
    EXPECT_NEAR(frame.x0, std::max(0.0, test.x0 - m), 1e-6) << test.name;
    EXPECT_NEAR(frame.y0, std::max(0.0, test.y0 - m), 1e-6) << test.name;
    EXPECT_NEAR(frame.x1, std::min(1.0, test.x1 + m), 1e-6) << test.name;
    EXPECT_NEAR(frame.y1, std::min(1.0, test.y1 + m), 1e-6) << test.name;
  }
}

// A frame changes where the raster's pixels lie, not where anything is
// drawn: each corner comes to the same place in the picture, the raster
// keeps its long side, and all of the scene lies on it.
TEST(VectorRasterFrame, MovesThePixelsNotThePicture) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  scene.triangles = {triangle({0.2f, 0.3f, 0}, {0.8f, 0.3f, 0}, {0.5f, 0.9f, 0}, SbColor(1, 0, 0)),
                     triangle({0.3f, 0.35f, -1}, {0.6f, 0.4f, -1}, {0.4f, 0.5f, -1}, SbColor(0, 1, 0))};
  addLine(scene, {{0.25f, 0.4f, 0.5f}, {0.7f, 0.8f, 0.5f}}, SbColor(0, 0, 1));
  const VectorView view(scene, 100, 60);
  VectorProjection whole, framed;
  whole.build(scene, view, 512, false);
  framed.frame = VectorRasterFrame::around(scene, view, 512, 1);
  framed.build(scene, view, 512, false);
  EXPECT_EQ(std::max(framed.rasterWidth, framed.rasterHeight), 512);
  EXPECT_LT(framed.rasterWidth, whole.rasterWidth + 1);
  ASSERT_EQ(framed.triangles.size(), whole.triangles.size());
  for (std::size_t t = 0; t < whole.triangles.size(); ++t)
    for (int c = 0; c < 3; ++c) {
      const SbVec2f a = whole.toPicture(whole.triangles[t].x[c], whole.triangles[t].y[c]);
      const SbVec2f b = framed.toPicture(framed.triangles[t].x[c], framed.triangles[t].y[c]);
      EXPECT_NEAR(a[0], b[0], 1e-4) << t << " " << c;
      EXPECT_NEAR(a[1], b[1], 1e-4) << t << " " << c;
      EXPECT_EQ(framed.triangles[t].depth[c], whole.triangles[t].depth[c]);
      EXPECT_GE(framed.triangles[t].x[c], 1.0f);
      EXPECT_LE(framed.triangles[t].x[c], framed.rasterWidth - 1.0f);
      EXPECT_GE(framed.triangles[t].y[c], 1.0f);
      EXPECT_LE(framed.triangles[t].y[c], framed.rasterHeight - 1.0f);
    }
  ASSERT_EQ(framed.segments.size(), whole.segments.size());
  for (std::size_t s = 0; s < whole.segments.size(); ++s)
    for (int c = 0; c < 2; ++c) {
      const SbVec2f a = whole.toPicture(whole.segments[s].x[c], whole.segments[s].y[c]);
      const SbVec2f b = framed.toPicture(framed.segments[s].x[c], framed.segments[s].y[c]);
      EXPECT_NEAR(a[0], b[0], 1e-4);
      EXPECT_NEAR(a[1], b[1], 1e-4);
    }
}

}  // namespace

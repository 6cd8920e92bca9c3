// Tests of see-through faces: painted after the opaque ones, far to near, cut only by opaque faces in front, and blended by the readers.
#include "BlendReaders.h"
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoSeparator.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizeSVGAction.h"
#include "vectorize/VectorCapabilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace scenetest;
using namespace vectorizetest;

namespace {

const SbColor red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0);

// A blue square on the left half (x -0.9 .. 0.1) and a red one on the
// right (x -0.1 .. 0.9), overlapping in x -0.1 .. 0.1; red at redDepth
// (the camera looks down -z, so greater is nearer), blue at 0.
VectorScene overlapping(float redAlpha, float redDepth, float blueAlpha = 1) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  addQuad(scene, {-0.9f, -0.5f, 0}, {0.1f, -0.5f, 0}, {0.1f, 0.5f, 0}, {-0.9f, 0.5f, 0}, blue);
  for (std::size_t i = scene.triangles.size() - 2; i < scene.triangles.size(); ++i)
    scene.triangles[i].alpha = blueAlpha;
  addQuad(scene, {-0.1f, -0.5f, redDepth}, {0.9f, -0.5f, redDepth}, {0.9f, 0.5f, redDepth},
          {-0.1f, 0.5f, redDepth}, red);
  for (std::size_t i = scene.triangles.size() - 2; i < scene.triangles.size(); ++i)
    scene.triangles[i].alpha = redAlpha;
  return scene;
}

// The fills that cover a paper point, bottom to top.
std::vector<Fill> stackAt(const Recording& picture, const SbVec2f& point) {
  std::vector<Fill> stack;
  for (const Fill& fill : picture.fills)
    if (contains(fill.points, point)) stack.push_back(fill);
  return stack;
}

Recording draw(const VectorScene& scene, unsigned capabilities = ~0u) {
  RecordingAction action(capabilities);
  setUpSquarePage(action);
  return action.record(scene);
}

TEST(Transparency, SeeThroughFaceInFrontIsLaidOverWhatItDoesNotHide) {
  const Recording picture = draw(overlapping(0.5f, 0.5f));
  // The red square in front hides nothing of blue: both cover the overlap.
  const std::vector<Fill> stack = stackAt(picture, paperOf(0, 0.1f));
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_TRUE(near(stack[0].color, blue));
  EXPECT_EQ(stack[0].alpha, 1);
  EXPECT_TRUE(near(stack[1].color, red));
  EXPECT_NEAR(stack[1].alpha, 128 / 255.0f, 1e-4f);  // in 255ths, as readers keep it
  // The square's two triangles, side by side in one plane, are one polygon.
  int redFills = 0;
  for (const Fill& fill : picture.fills) redFills += near(fill.color, red);
  EXPECT_EQ(redFills, 1);
}

TEST(Transparency, SeeThroughFaceBehindIsCutByTheOpaqueFaceInFront) {
  const Recording picture = draw(overlapping(0.5f, -0.5f));
  // Red less the strip that blue hides: 40 of its 50 mm across.
  double redArea = 0;
  for (const Fill& fill : picture.fills)
    if (near(fill.color, red)) redArea += std::fabs(area(fill.points));
  EXPECT_NEAR(redArea, 40 * 50, 1e-2);
  const std::vector<Fill> overlap = stackAt(picture, paperOf(0, 0.1f));
  ASSERT_EQ(overlap.size(), 1u);
  EXPECT_TRUE(near(overlap[0].color, blue));
  // Red is still painted after blue, with its alpha.
  const std::vector<Fill> right = stackAt(picture, paperOf(0.5f, 0.1f));
  ASSERT_EQ(right.size(), 1u);
  EXPECT_LT(right[0].alpha, 1);
}

TEST(Transparency, SeeThroughFacesGoFarToNearWhateverTheSceneOrder) {
  // Red, first in the scene's order, nearer; blue behind it, both see-through.
  const Recording picture = draw(overlapping(0.25f, 0.5f, 0.75f));
  const std::vector<Fill> stack = stackAt(picture, paperOf(0, 0.1f));
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_TRUE(near(stack[0].color, blue));
  EXPECT_NEAR(stack[0].alpha, 191 / 255.0f, 1e-4f);
  EXPECT_TRUE(near(stack[1].color, red));
  EXPECT_NEAR(stack[1].alpha, 64 / 255.0f, 1e-4f);
}

// The page's colour translation changes see-through faces as it does the others.
TEST(Transparency, ColourTranslationReachesSeeThroughFaces) {
  RecordingAction action;
  setUpSquarePage(action);
  action.setColorTranslationMethod(SoVectorizeAction::REVERSE);
  const Recording picture = action.record(overlapping(0.5f, 0.5f));
  const std::vector<Fill> stack = stackAt(picture, paperOf(0, 0.1f));
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_TRUE(near(stack[0].color, SbColor(1, 1, 0)));  // blue reversed
  EXPECT_TRUE(near(stack[1].color, SbColor(0, 1, 1)));  // red reversed, still see-through
  EXPECT_LT(stack[1].alpha, 1);
}

// Faces of one colour and alpha in different planes stay apart, so that
// where they overlap both blend.
TEST(Transparency, OverlappingFacesOfOneColourBlendTwice) {
  VectorScene scene = overlapping(0.5f, 0.5f, 0.5f);
  for (VectorScene::Triangle& t : scene.triangles) t.color = red;
  const std::vector<Fill> stack = stackAt(draw(scene), paperOf(0, 0.1f));
  ASSERT_EQ(stack.size(), 2u);
  for (const Fill& fill : stack) EXPECT_LT(fill.alpha, 1);
}

// A writer without alpha, and an opaque scene on a writer with it, get
// exactly the calls an opaque scene gets.
TEST(Transparency, OpaquePagesAreDrawnAsBefore) {
  const unsigned withoutAlpha = ~0u & ~VectorCapabilities::ALPHA;
  const Recording opaque = draw(overlapping(1, 0.5f), withoutAlpha);
  EXPECT_EQ(draw(overlapping(0.5f, 0.5f), withoutAlpha).log, opaque.log);
  EXPECT_EQ(draw(overlapping(1, 0.5f)).log, opaque.log);
  // An alpha that rounds to 1 in 255ths is opaque, and one that is no number too.
  EXPECT_EQ(draw(overlapping(0.999f, 0.5f)).log, opaque.log);
  EXPECT_EQ(draw(overlapping(std::nanf(""), 0.5f)).log, opaque.log);
  // Red in front hides the overlap: only red covers it.
  const std::vector<Fill> stack = stackAt(opaque, paperOf(0, 0.1f));
  ASSERT_FALSE(stack.empty());
  EXPECT_TRUE(near(stack.back().color, red));
}

TEST(Transparency, MaterialTransparencyReachesTheFaces) {
  SoSeparator* root = squareCameraRoot();
  root->addChild(new SoLightModel(SoLightModel::BASE_COLOR));
  auto material = new SoMaterial;
  material->diffuseColor = {green};
  material->transparency = {0.75f};
  root->addChild(material);
  auto coordinates = new SoCoordinate3;
  coordinates->point = {SbVec3f(-0.5f, -0.5f, 0), SbVec3f(0.5f, -0.5f, 0), SbVec3f(0, 0.5f, 0)};
  root->addChild(coordinates);
  auto face = new SoIndexedFaceSet;
  face->coordIndex = {0, 1, 2, -1};
  root->addChild(face);
  RecordingAction action;
  setUpSquarePage(action);
  action.apply(root);
  root->unref();
  const Recording picture = parse(action.log);
  ASSERT_EQ(picture.fills.size(), 1u);
  EXPECT_TRUE(near(picture.fills[0].color, green));
  EXPECT_NEAR(picture.fills[0].alpha, 64 / 255.0f, 1e-4f);
}

// What a reader shows where a half see-through red square lies over a blue
// one: the two blended, about (128, 0, 127) in 8 bits; beside it red over
// a white background, (255, 127, 127), also on the diagonal between the
// square's triangles (no seam), and blue alone.
TEST(Transparency, ReadersBlendTheOverlap) {
  for (const BlendReader& reader : blendReaders()) {
    SCOPED_TRACE(reader.name);
    const std::string program = findProgram(reader.program);
    if (program.empty()) {
      std::cout << "[ SKIPPED  ] " << reader.program << " is not installed\n";
      continue;
    }
    TempDir dir;
    const std::string file = dir.file(reader.pdf ? "blend.pdf" : "blend.svg");
    ASSERT_EQ(writeSeeThroughPage(reader.pdf, file,
                                  [](SoVectorizeAction& action) { action.drawScene(overlapping(0.5f, 0.5f)); }),
              "");
    std::string failure;
    const Pixmap pixels = renderWith(reader, program, file, dir, failure);
    ASSERT_GT(pixels.width, 0) << failure;
    struct Expected {
      float x;
      SbColor colour;
    };
    const Expected spots[] = {{0, SbColor(128 / 255.0f, 0, 127 / 255.0f)},
                              {0.6f, SbColor(1, 127 / 255.0f, 127 / 255.0f)},
                              {0.5f, SbColor(1, 127 / 255.0f, 127 / 255.0f)},
                              {-0.5f, SbColor(0, 0, 1)}};
    for (const Expected& spot : spots) {
      SCOPED_TRACE(spot.x);
      const SbColor seen = colourAt(pixels, spot.x, 0.1f);
      EXPECT_TRUE(near(seen, spot.colour, 3 / 255.0f))
          << seen[0] * 255 << " " << seen[1] * 255 << " " << seen[2] * 255;
    }
    // The file says the alpha.
    const std::string text = readFile(file);
    EXPECT_NE(text.find(reader.pdf ? "<</ca 0.502>>" : "fill-opacity=\"0.502\""),
              std::string::npos);
  }
}

// A page without see-through faces names no alpha at all.
TEST(Transparency, OpaqueFilesSayNoAlpha) {
  TempDir dir;
  SoVectorizePDFAction pdf;
  SoVectorizeSVGAction svg;
  const std::pair<SoVectorizeAction*, std::string> cases[] = {{&pdf, dir.file("o.pdf")},
                                                              {&svg, dir.file("o.svg")}};
  for (const auto& [action, file] : cases) {
    SCOPED_TRACE(file);
    setUpSquarePage(*action);
    SoVectorOutput* output = action->getVectorOutput();
    ASSERT_TRUE(output->openOutputFile(file.c_str()));
    action->drawScene(overlapping(1, 0.5f));
    output->closeOutputFile();
    const std::string text = readFile(file);
    EXPECT_EQ(text.find("ExtGState"), std::string::npos);
    EXPECT_EQ(text.find("opacity"), std::string::npos);
  }
}

}  // namespace

// Tests that the pipeline draws the same page whatever the number of threads its stages run on, and from a scene it may empty.
#include "SceneTestSupport.h"

#include "vectorize/VectorCapabilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

using namespace scenetest;

namespace {

// Enough of everything for each stage to cut it into several chunks: a wavy
// mesh of 2 n^2 faces (5000 by default) with a colour of its own per face,
// random faces through it, lines over and under it, and a point or two.
VectorScene busyScene(int n = 50, int lineCount = 1000) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  auto at = [&](int i, int j) {
    float x = -0.95f + 1.9f * i / n, y = -0.95f + 1.9f * j / n;
    return SbVec3f(x, y, 0.3f * std::sin(5 * x) * std::cos(4 * y));
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      addQuad(scene, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1),
              SbColor((i * 37 % 100) / 100.0f, (j * 53 % 100) / 100.0f, 0.5f), true);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> place(-0.9f, 0.9f), depth(-0.6f, 0.6f);
  for (int k = 0; k < 100; ++k) {
    SbVec3f c(place(random), place(random), depth(random));
    auto corner = [&] { return c + SbVec3f(place(random) * 0.1f, place(random) * 0.1f, depth(random)); };
    scene.triangles.push_back(triangle(corner(), corner(), corner(), SbColor(1, k / 100.0f, 0)));
  }
  for (int k = 0; k < lineCount; ++k) {
    float y = -0.9f + 1.8f * k / lineCount;
    addLine(scene, {{-0.9f, y, 0.5f * std::sin(9 * y)}, {0, y + 0.05f, 0.2f}, {0.9f, y, -0.3f}},
            SbColor(0, 0, k % 2), 1);
  }
  scene.points.push_back({{0.1f, 0.1f, 1}, SbColor(1, 0, 1), 2});
  scene.points.push_back({{-0.3f, 0.2f, -1}, SbColor(1, 0, 1), 2});
  return scene;
}

TEST(VectorThreads, ThePageIsTheSameOnAnyNumberOfThreads) {
  const VectorScene scene = busyScene();
  for (unsigned capabilities : {~0u, ~0u & ~VectorCapabilities::OVERPAINT}) {
    SCOPED_TRACE(capabilities == ~0u ? "a painter" : "a plotter");
    std::vector<std::string> first;
    for (int threads : {1, 2, 5}) {
      SCOPED_TRACE(threads);
      RecordingAction action(capabilities);
      setUpSquarePage(action);
      VectorPipelineOptions options;
      options.threads = threads;
      action.setPipelineOptions(options);
      Recording picture = action.record(scene);
      ASSERT_GT(picture.fills.size(), 2500u);
      ASSERT_GT(picture.strokes.size(), 500u);
      if (first.empty())
        first = picture.log;
      else
        EXPECT_TRUE(picture.log == first) << "the page differs from the one drawn on one thread";
    }
  }
}

// A recording action that plots with a drafter's edges.
class DraftingAction : public RecordingAction {
public:
  using RecordingAction::RecordingAction;
  VectorPlotStyle getPlotStyle() const override {
    VectorPlotStyle style = RecordingAction::getPlotStyle();
    style.foldAngle = 20;
    return style;
  }
};

// A scene handed over to be emptied once projected gives the page the same
// scene gives when it is kept: for a painter, a painter with alpha (its
// see-through faces kept apart), a plotter and a plotter with drafter edges,
// each of which reads the scene's faces in its own way.
TEST(VectorThreads, AGivenUpSceneDrawsTheSamePageAndIsEmptied) {
  VectorScene scene = busyScene(12, 40);
  for (std::size_t i = 0; i < scene.triangles.size(); i += 7) scene.triangles[i].alpha = 0.5f;
  struct Case {
    const char* name;
    unsigned capabilities;
    bool drafted;
  };
  const unsigned plotter = ~0u & ~VectorCapabilities::OVERPAINT;
  for (const Case& c : {Case{"a painter", ~0u & ~VectorCapabilities::ALPHA, false},
                        Case{"a painter with alpha", ~0u, false}, Case{"a plotter", plotter, false},
                        Case{"a drafting plotter", plotter, true}}) {
    SCOPED_TRACE(c.name);
    auto draw = [&](bool givenUp) {
      DraftingAction drafting(c.capabilities);
      RecordingAction plain(c.capabilities);
      RecordingAction& action = c.drafted ? drafting : plain;
      setUpSquarePage(action);
      VectorPipelineOptions options;
      options.threads = 2;
      options.rasterLongSide = 256;
      action.setPipelineOptions(options);
      VectorScene copy = scene;
      if (givenUp) {
        action.drawScene(std::move(copy));
        EXPECT_TRUE(copy.triangles.empty() && copy.polylines.empty() && copy.points.empty());
      } else {
        action.drawScene(copy);
        EXPECT_EQ(copy.triangles.size(), scene.triangles.size());
      }
      return action.log;
    };
    const std::vector<std::string> kept = draw(false);
    ASSERT_GT(kept.size(), 200u);
    EXPECT_TRUE(draw(true) == kept) << "the page differs from the one drawn of a kept scene";
  }
}

}  // namespace

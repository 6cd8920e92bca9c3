// Tests that the pipeline draws the same page whatever the number of threads its stages run on.
#include "SceneTestSupport.h"

#include "vectorize/VectorCapabilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace scenetest;

namespace {

// Enough of everything for each stage to cut it into several chunks: a wavy
// mesh of 5000 faces with a colour of its own per face, random faces through
// it, lines over and under it, and a point or two.
VectorScene busyScene() {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  const int n = 50;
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
  for (int k = 0; k < 1000; ++k) {
    float y = -0.9f + 1.8f * k / 1000;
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

}  // namespace

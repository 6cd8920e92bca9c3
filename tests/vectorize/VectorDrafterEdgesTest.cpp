// Tests of the drafter's edges: sides met by faces at one corner pair are found however many sides share a corner, and corners that are no number match nothing.
#include "SceneTestSupport.h"

#include "vectorize/VectorDrafterEdges.h"
#include "vectorize/VectorView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace scenetest;

namespace {

const SbColor grey(0.5f, 0.5f, 0.5f);

// A flat disc of faces around one centre, seen from the front: every spoke
// is shared by two faces of one colour in one plane, so only the rim is drawn.
VectorScene fan(int faces) {
  VectorScene scene;
  const SbVec3f centre(0, 0, 0);
  auto rim = [&](int k) {
    double angle = 2 * M_PI * (k % faces) / faces;
    return SbVec3f(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0);
  };
  for (int k = 0; k < faces; ++k) scene.triangles.push_back(triangle(centre, rim(k), rim(k + 1), grey));
  return scene;
}

TEST(VectorDrafterEdges, AFlatFanOfManyFacesKeepsItsRimAndNoSpoke) {
  // Thousands of sides start at the centre: many share its place in the
  // sort by chance and must still be told apart by their other corner.
  for (int faces : {3, 64, 5000}) {
    VectorScene scene = fan(faces);
    VectorView view(scene, 100, 100);
    for (int threads : {1, 4}) {
      std::vector<std::uint8_t> masks;
      VectorDrafterEdges::masks(scene, view, 20, threads, masks);
      ASSERT_EQ(masks.size(), scene.triangles.size());
      int spokes = 0, rims = 0;
      for (std::uint8_t mask : masks) {
        spokes += (mask & 1) + ((mask >> 2) & 1);
        rims += (mask >> 1) & 1;
      }
      EXPECT_EQ(spokes, 0) << faces << " faces, " << threads << " threads";
      EXPECT_EQ(rims, faces) << faces << " faces, " << threads << " threads";
    }
  }
}

TEST(VectorDrafterEdges, ASideWithACornerThatIsNoNumberIsAnOutline) {
  VectorScene scene = fan(8);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two faces whose shared side has a NaN corner: it matches nothing, so
  // each face draws it.
  const SbVec3f odd(nan, 0, 0), p(3, 0, 0), q(3, 1, 0), r(3, -1, 0);
  scene.triangles.push_back(triangle(odd, p, q, grey));
  scene.triangles.push_back(triangle(p, odd, r, grey));
  VectorView view(fan(8), 100, 100);
  std::vector<std::uint8_t> masks;
  VectorDrafterEdges::masks(scene, view, 20, 1, masks);
  EXPECT_EQ(masks[8] & 1, 1);
  EXPECT_EQ(masks[9] & 1, 1);
  // The fan's spokes are still matched.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(masks[k], 2) << k;
}

}  // namespace

// Tests of hidden-surface removal through the pipeline: crossing, cyclic, hidden and neighbouring faces against a ray-cast reference.
#include "SceneTestSupport.h"

#include "vectorize/VectorCapabilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

using namespace scenetest;

namespace {

const SbColor red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), grey(0.5f, 0.5f, 0.5f);

VectorScene squareScene() {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  return scene;
}

// Two triangles that pass through each other along x = 0.
VectorScene crossing() {
  VectorScene scene = squareScene();
  scene.triangles.push_back(triangle({-0.8f, -0.6f, -0.4f}, {0.8f, -0.6f, 0.4f}, {0, 0.8f, 0}, red));
  scene.triangles.push_back(triangle({-0.8f, -0.5f, 0.4f}, {0.8f, -0.5f, -0.4f}, {0, 0.7f, 0}, blue));
  return scene;
}

// Three bars, each over the next and under the one before: no order of the
// faces paints this right.
VectorScene cyclic() {
  VectorScene scene = squareScene();
  const SbColor colours[3] = {red, green, blue};
  for (int i = 0; i < 3; ++i) {
    double angle = i * 2 * M_PI / 3;
    auto at = [&](double along, double across, double z) {
      double x = along, y = across - 0.35;
      return SbVec3f(static_cast<float>(x * std::cos(angle) - y * std::sin(angle)),
                     static_cast<float>(x * std::sin(angle) + y * std::cos(angle)),
                     static_cast<float>(z));
    };
    // High at one end, low at the other.
    addQuad(scene, at(-0.8, -0.12, 0.5), at(0.8, -0.12, -0.5), at(0.8, 0.12, -0.5),
            at(-0.8, 0.12, 0.5), colours[i]);
  }
  return scene;
}

// A face behind a larger one that hides it entirely.
VectorScene hiddenFace() {
  VectorScene scene = squareScene();
  scene.triangles.push_back(triangle({-0.3f, -0.3f, -1}, {0.3f, -0.3f, -1}, {0, 0.3f, -1}, green));
  addQuad(scene, {-0.6f, -0.6f, 0.5f}, {0.6f, -0.6f, 0.5f}, {0.6f, 0.6f, 0.5f}, {-0.6f, 0.6f, 0.5f},
          grey);
  return scene;
}

// A curved mesh seen from the front, every face visible.
VectorScene mesh(int n) {
  VectorScene scene = squareScene();
  auto at = [&](int i, int j) {
    float x = -0.9f + 1.8f * i / n, y = -0.9f + 1.8f * j / n;
    return SbVec3f(x, y, 0.3f * std::sin(3 * x) * std::cos(2 * y));
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      SbColor c((i * 37 % 100) / 100.0f, (j * 53 % 100) / 100.0f, 0.5f);
      addQuad(scene, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), c);
    }
  return scene;
}

// Random triangles through each other.
VectorScene soup(unsigned seed, int count) {
  VectorScene scene = squareScene();
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> place(-0.9f, 0.9f), depth(-1.5f, 1.5f), colour(0, 1);
  for (int i = 0; i < count; ++i) {
    SbVec3f c(place(random), place(random), depth(random));
    auto corner = [&] {
      return c + SbVec3f(place(random) * 0.6f, place(random) * 0.6f, depth(random) * 0.5f);
    };
    scene.triangles.push_back(
        triangle(corner(), corner(), corner(), SbColor(colour(random), colour(random), colour(random))));
  }
  return scene;
}

// A perspective view in which a face crosses the near plane: its part in
// front of the plane is cut away and what lies behind shows.
VectorScene nearPlane() {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera.kind = VectorScene::Camera::PERSPECTIVE;
  scene.camera.toWorld = SbMatrix::translation(SbVec3f(0, 0, 4));
  scene.camera.nearDistance = 3;
  scene.camera.farDistance = 10;
  scene.camera.heightAngle = 0.6f;
  scene.camera.aspectRatio = 1;
  addQuad(scene, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, green);
  // From z = 2.5 (1.5 before the eye, in front of the near plane) down to z = 0.
  scene.triangles.push_back(triangle({-0.6f, -0.5f, 0}, {0.6f, -0.5f, 0}, {0, 0.6f, 2.5f}, red));
  return scene;
}

// Two panels in front that leave a slit between them, narrower than a pixel
// of a coarse raster (20 pixels across: centres at x = -0.05 and 0.05), and a
// face behind them that shows only in the slit: it is nearest at none of the
// raster's pixel centres.
VectorScene slit() {
  VectorScene scene = squareScene();
  addQuad(scene, {-0.9f, -0.8f, 0.5f}, {-0.03f, -0.8f, 0.5f}, {-0.03f, 0.8f, 0.5f},
          {-0.9f, 0.8f, 0.5f}, grey);
  addQuad(scene, {0.03f, -0.8f, 0.5f}, {0.9f, -0.8f, 0.5f}, {0.9f, 0.8f, 0.5f},
          {0.03f, 0.8f, 0.5f}, blue);
  addQuad(scene, {-0.6f, -0.6f, 0}, {0.6f, -0.6f, 0}, {0.6f, 0.6f, 0}, {-0.6f, 0.6f, 0}, green);
  return scene;
}

struct AgreementCase {
  const char* name;
  std::function<VectorScene()> make;
  unsigned capabilities;
  int rasterLongSide = 0;  // the pipeline's choice
};

const unsigned painter = ~0u;
const unsigned plotter = ~0u & ~VectorCapabilities::OVERPAINT;

const AgreementCase agreementCases[] = {
    {"crossing", crossing, painter},
    {"cyclic", cyclic, painter},
    {"hiddenFace", hiddenFace, painter},
    {"mesh", [] { return mesh(8); }, painter},
    {"soup", [] { return soup(7, 40); }, painter},
    {"nearPlane", nearPlane, painter},
    {"slitFinerThanTheRaster", slit, painter, 20},
    {"cyclicForAPlotter", cyclic, plotter},
    {"soupForAPlotter", [] { return soup(11, 40); }, plotter},
    {"slitFinerThanTheRasterForAPlotter", slit, plotter, 20},
};

void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }

class HiddenSurfaces : public testing::TestWithParam<AgreementCase> {};

// At every point of a grid away from the reference's colour edges, the
// colour painted last is the one the ray-cast reference sees; for a writer
// that cannot paint over, no two fills cover the point: the pieces are
// disjoint.
TEST_P(HiddenSurfaces, AgreeWithTheReferenceAndDoNotOverlapForAPlotter) {
  VectorScene scene = GetParam().make();
  RecordingAction action(GetParam().capabilities);
  setUpSquarePage(action);
  VectorPipelineOptions options;
  options.rasterLongSide = GetParam().rasterLongSide;
  action.setPipelineOptions(options);
  Recording picture = action.record(scene);
  bool disjoint = GetParam().capabilities == plotter;
  int compared = 0, covered = 0;
  const float step = 100.0f / 97, margin = 0.15f;
  // The rows start off the columns' grid, so no point lies on a diagonal.
  for (float y = 10.61f; y < 110; y += step)
    for (float x = 10.3f; x < 110; x += step) {
      SbVec2f p(x, y);
      std::optional<SbColor> expected = rayCast(scene, p);
      bool edge = false;
      for (SbVec2f offset : {SbVec2f(margin, 0), SbVec2f(-margin, 0), SbVec2f(0, margin),
                             SbVec2f(0, -margin)}) {
        std::optional<SbColor> beside = rayCast(scene, SbVec2f(x + offset[0], y + offset[1]));
        if (beside.has_value() != expected.has_value() ||
            (beside && !near(*beside, *expected)))
          edge = true;
      }
      if (edge) continue;
      ++compared;
      std::optional<SbColor> drawn = colourAt(picture.fills, p);
      ASSERT_EQ(drawn.has_value(), expected.has_value()) << "at " << x << ", " << y;
      if (!expected) continue;
      ++covered;
      ASSERT_TRUE(near(*drawn, *expected))
          << "at " << x << ", " << y << ": drawn " << (*drawn)[0] << " " << (*drawn)[1] << " "
          << (*drawn)[2] << ", expected " << (*expected)[0] << " " << (*expected)[1] << " "
          << (*expected)[2];
      if (disjoint) {
        ASSERT_EQ(coverCount(picture.fills, p), 1) << "at " << x << ", " << y;
      }
    }
  EXPECT_GT(compared, 5000);
  EXPECT_GT(covered, 500);
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenSurfaces, testing::ValuesIn(agreementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the point lies inside the polygon, further than margin from its sides.
bool insideBy(const std::vector<SbVec2f>& polygon, const SbVec2f& p, float margin) {
  if (!contains(polygon, p)) return false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    SbVec2f a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    double dx = b[0] - a[0], dy = b[1] - a[1], length = std::hypot(dx, dy);
    if (length == 0) continue;
    double t = std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (length * length), 0.0, 1.0);
    if (std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy) <= margin) return false;
  }
  return true;
}

// A lit ball of faces in front of a wavy mesh.
VectorScene ballBeforeMesh() {
  VectorScene scene = mesh(8);
  const int rows = 10, columns = 14;
  auto at = [&](int i, int j) {
    double theta = M_PI * i / rows, phi = 2 * M_PI * j / columns;
    return SbVec3f(static_cast<float>(0.1 + 0.45 * std::sin(theta) * std::cos(phi)),
                   static_cast<float>(0.45 * std::cos(theta)),
                   static_cast<float>(0.8 + 0.45 * std::sin(theta) * std::sin(phi)));
  };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      addQuad(scene, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), red, true);
  return scene;
}

// A patch of faces smaller than the raster's pixels, with nothing behind
// it, and far off a face that makes the raster span the page: most of the
// patch's faces are nearest at no pixel centre and still drawn whole.
VectorScene finePatch() {
  VectorScene scene = squareScene();
  scene.triangles.push_back(triangle({-0.9f, -0.9f, 0}, {-0.8f, -0.9f, 0}, {-0.9f, -0.8f, 0}, grey));
  scene.triangles.push_back(triangle({0.9f, 0.9f, 0}, {0.8f, 0.9f, 0}, {0.9f, 0.8f, 0}, grey));
  const int quads = 12;
  auto at = [&](int i, int j) {
    const float x = 0.2f + 0.02f * i / quads, y = 0.1f + 0.02f * j / quads;
    return SbVec3f(x, y, 0.5f + 0.2f * (x - 0.2f));
  };
  for (int i = 0; i < quads; ++i)
    for (int j = 0; j < quads; ++j)
      addQuad(scene, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), (i + j) % 2 ? red : blue);
  return scene;
}

// Painted over one another, the fills leave no seam for anti-aliasing to
// show: every point of a fill's side where the reference sees faces all
// round lies inside some fill, so a reader that smooths edges mixes faces
// there, never the paper. Pieces that only abut (as disjoint ones do) fail.
TEST(HiddenSurface, FillsLeaveNoSeamBetweenNeighbours) {
  for (const auto& make : {std::function<VectorScene()>([] { return mesh(8); }),
                           std::function<VectorScene()>(ballBeforeMesh),
                           std::function<VectorScene()>(finePatch)}) {
    VectorScene scene = make();
    RecordingAction action;
    setUpSquarePage(action);
    Recording picture = action.record(scene);
    int checked = 0;
    for (const Fill& fill : picture.fills)
      for (std::size_t i = 0; i < fill.points.size(); ++i) {
        SbVec2f a = fill.points[i], b = fill.points[(i + 1) % fill.points.size()];
        for (float t = 0.125f; t < 1; t += 0.25f) {
          SbVec2f p(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]));
          bool surrounded = true;
          for (SbVec2f offset : {SbVec2f(0.2f, 0), SbVec2f(-0.2f, 0), SbVec2f(0, 0.2f), SbVec2f(0, -0.2f)})
            surrounded = surrounded && rayCast(scene, SbVec2f(p[0] + offset[0], p[1] + offset[1]));
          if (!surrounded) continue;
          ++checked;
          bool underPaint = false;
          for (const Fill& other : picture.fills) underPaint = underPaint || insideBy(other.points, p, 1e-3f);
          ASSERT_TRUE(underPaint) << "a seam at " << p[0] << ", " << p[1];
        }
      }
    EXPECT_GT(checked, 300);
  }
}

TEST(HiddenSurface, AFaceHiddenEntirelyIsDropped) {
  RecordingAction action;
  setUpSquarePage(action);
  Recording picture = action.record(hiddenFace());
  ASSERT_EQ(picture.fills.size(), 2u);
  for (const Fill& fill : picture.fills) EXPECT_TRUE(near(fill.color, grey));
  const VectorPipelineStatistics& stats = action.getPipelineStatistics();
  EXPECT_EQ(stats.hiddenTriangles, 1u);
  EXPECT_EQ(stats.wholeTriangles, 2u);
}

TEST(HiddenSurface, NeighboursInOnePlaneOrSharingSidesStayWhole) {
  VectorScene scene = mesh(12);
  // A fan of triangles in one plane over the mesh's corner.
  for (int i = 0; i < 6; ++i) {
    float a = i * 0.25f, b = (i + 1) * 0.25f;
    scene.triangles.push_back(triangle({0.5f, 0.5f, 0.9f},
                                       {0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a), 0.9f},
                                       {0.5f + 0.3f * std::cos(b), 0.5f + 0.3f * std::sin(b), 0.9f},
                                       red));
  }
  {
    SCOPED_TRACE("for a plotter");
    // Only the mesh faces under the fan are cut; the fan's faces stay whole.
    RecordingAction action(plotter);
    setUpSquarePage(action);
    Recording picture = action.record(scene);
    const VectorPipelineStatistics& stats = action.getPipelineStatistics();
    EXPECT_EQ(stats.hiddenTriangles + stats.partialTriangles + stats.wholeTriangles,
              scene.triangles.size());
    std::size_t redWhole = 0;
    for (const Fill& fill : picture.fills)
      if (near(fill.color, red) && fill.points.size() == 3) ++redWhole;
    EXPECT_EQ(redWhole, 6u);
    EXPECT_LT(stats.partialTriangles, 40u);
    EXPECT_GT(stats.wholeTriangles, 200u);
  }
  {
    SCOPED_TRACE("for a painter");
    // The fan is nearer, so painted after the mesh: nothing is cut at all.
    RecordingAction action;
    setUpSquarePage(action);
    action.record(scene);
    const VectorPipelineStatistics& stats = action.getPipelineStatistics();
    EXPECT_EQ(stats.partialTriangles, 0u);
    EXPECT_EQ(stats.hiddenTriangles + stats.wholeTriangles, scene.triangles.size());
  }
}

TEST(HiddenSurface, FacesComeBackToFront) {
  RecordingAction action;
  setUpSquarePage(action);
  VectorScene scene = squareScene();
  scene.triangles.push_back(triangle({-0.5f, -0.5f, 1}, {0.5f, -0.5f, 1}, {0, 0.5f, 1}, red));
  scene.triangles.push_back(triangle({0.6f, 0.6f, -1}, {0.9f, 0.6f, -1}, {0.8f, 0.9f, -1}, blue));
  Recording picture = action.record(scene);
  ASSERT_EQ(picture.fills.size(), 2u);
  EXPECT_TRUE(near(picture.fills[0].color, blue));
  EXPECT_TRUE(near(picture.fills[1].color, red));
}

// Forty copies of one triangle over a quad, the first red and the others
// blue or green, some with their corners given in another order: as in a
// z-buffer the first copy shows, whole, and no sliver of the others does.
TEST(HiddenSurface, OfCoincidentFacesTheFirstShowsAlone) {
  const SbVec3f a(-0.5f, -0.4f, 0.2f), b(0.6f, -0.3f, 0.1f), c(0, 0.6f, 0.3f);
  VectorScene scene = squareScene();
  addQuad(scene, {-0.8f, -0.8f, -0.5f}, {0.8f, -0.8f, -0.5f}, {0.8f, 0.8f, -0.5f},
          {-0.8f, 0.8f, -0.5f}, grey);
  const int copies = 40;
  for (int i = 0; i < copies; ++i) {
    const SbColor colour = i == 0 ? red : i % 2 ? blue : green;
    if (i % 3 == 1)
      scene.triangles.push_back(triangle(b, c, a, colour));
    else if (i % 5 == 2)
      scene.triangles.push_back(triangle(a, c, b, colour));
    else
      scene.triangles.push_back(triangle(a, b, c, colour));
  }
  const double whole = std::fabs(area({paperOf(a[0], a[1]), paperOf(b[0], b[1]), paperOf(c[0], c[1])}));
  for (unsigned capabilities : {painter, plotter}) {
    SCOPED_TRACE(capabilities == painter ? "for a painter" : "for a plotter");
    RecordingAction action(capabilities);
    setUpSquarePage(action);
    Recording picture = action.record(scene);
    double redArea = 0;
    for (const Fill& fill : picture.fills) {
      EXPECT_FALSE(near(fill.color, blue) || near(fill.color, green)) << "a later copy shows";
      if (near(fill.color, red)) redArea += std::fabs(area(fill.points));
    }
    EXPECT_NEAR(redArea, whole, 1e-6 * whole);
    EXPECT_EQ(action.getPipelineStatistics().hiddenTriangles, static_cast<std::size_t>(copies - 1));
    for (SbVec2f p : {paperOf(0, 0), paperOf(0.4f, -0.25f), paperOf(-0.35f, -0.3f)}) {
      std::optional<SbColor> drawn = colourAt(picture.fills, p);
      ASSERT_TRUE(drawn.has_value());
      EXPECT_TRUE(near(*drawn, red)) << "at " << p[0] << ", " << p[1];
    }
    EXPECT_TRUE(near(*colourAt(picture.fills, paperOf(-0.7f, 0.7f)), grey));
  }
}

}  // namespace

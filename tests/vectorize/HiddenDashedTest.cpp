// Tests of hidden lines drawn dashed: a line behind a cube, solid where it shows and dashed just where the cube hides it, in each format.
#include "CgmTestDecoder.h"
#include "HpglTestReader.h"
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "vectorize/VectorDashes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace vectorizetest;

namespace {

const SbColor red(1, 0, 0), grey(0.6f, 0.6f, 0.6f);

// A grey cube of half size 0.4 seen face on, and a red line behind it
// from x = -0.9 to 0.9 at y = 0: on the paper (60 + 50 x mm) it shows
// from 15 to 40 mm and from 80 to 105 mm, and the cube hides it from 40
// to 80 mm.
VectorScene lineBehindACube() {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = scenetest::squareCamera();
  const float h = 0.4f;
  const SbVec3f p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                        {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  for (const auto& f : faces) scenetest::addQuad(scene, p[f[0]], p[f[1]], p[f[2]], p[f[3]], grey);
  scenetest::addLine(scene, {{-0.9f, 0, -1}, {0.9f, 0, -1}}, red);
  return scene;
}

template <class Action>
std::string draw(Action& action, const VectorScene& scene, const std::string& path) {
  scenetest::setUpSquarePage(action);
  action.getOutput()->hiddenLinesDashed = 1;
  SoVectorOutput* output = action.getVectorOutput();
  EXPECT_TRUE(output->openOutputFile(path.c_str()));
  action.drawScene(scene);
  output->closeOutputFile();
  EXPECT_FALSE(output->hadError()) << output->getErrorMessage();
  return readFile(path);
}

// The x intervals (mm) that horizontal strokes at y = 60 mm cover, solid or dashed, merged.
std::vector<std::pair<double, double>> along(const hpgltest::Plot& plot, bool dashed) {
  std::vector<std::pair<double, double>> spans;
  for (const hpgltest::Segment& s : plot.strokes) {
    if (s.dashed != dashed || std::fabs(s.from.y - 2400) > 1 || std::fabs(s.to.y - 2400) > 1) continue;
    spans.emplace_back(std::min(s.from.x, s.to.x) / 40, std::max(s.from.x, s.to.x) / 40);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& span : spans) {
    if (!merged.empty() && span.first <= merged.back().second + 0.05)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

TEST(HiddenDashed, APlotDrawsTheHiddenIntervalDashedAndTheRestSolid) {
  TempDir dir;
  for (int encoded : {0, 1}) {
    SCOPED_TRACE(encoded ? "encoded" : "plain");
    SoVectorizeHPGLAction action;
    action.getOutput()->polylineEncoding = encoded;
    std::string hpgl = draw(action, lineBehindACube(), dir.file("line.hpgl"));
    hpgltest::Plot plot = hpgltest::read(hpgl);
    ASSERT_TRUE(plot.unknown.empty());
    auto solid = along(plot, false), dashed = along(plot, true);
    ASSERT_EQ(solid.size(), 2u) << hpgl;
    EXPECT_NEAR(solid[0].first, 15, 0.05);
    EXPECT_NEAR(solid[0].second, 40, 0.05);
    EXPECT_NEAR(solid[1].first, 80, 0.05);
    EXPECT_NEAR(solid[1].second, 105, 0.05);
    ASSERT_EQ(dashed.size(), 1u) << hpgl;
    EXPECT_NEAR(dashed[0].first, 40, 0.05);
    EXPECT_NEAR(dashed[0].second, 80, 0.05);
    // Dashes of 2 and gaps of 1 mm: LT2 over a 3 mm pattern.
    EXPECT_NE(hpgl.find("LT2,3,1;"), std::string::npos) << hpgl;
  }
}

VectorScene facing(VectorScene scene, VectorScene::Triangle::Facing side) {
  for (VectorScene::Triangle& t : scene.triangles) t.facing = side;
  return scene;
}

// A plot's strokes, each from its lower end, in order.
std::vector<std::string> strokesOf(const hpgltest::Plot& plot) {
  std::vector<std::string> strokes;
  for (const hpgltest::Segment& s : plot.strokes) {
    hpgltest::Point a = s.from, b = s.to;
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    strokes.push_back(std::string(s.dashed ? "dashed " : "solid ") + std::to_string(a.x) + "," +
                      std::to_string(a.y) + " " + std::to_string(b.x) + "," + std::to_string(b.y));
  }
  std::sort(strokes.begin(), strokes.end());
  return strokes;
}

// The faces of a cube that turn their backs to the eye are left out when
// one-sided, yet their sides are still the cube's hidden edges, dashed as
// those of a cube drawn on both sides; a quad seen from behind alone shows
// no side at all, its sides hidden by nothing.
TEST(HiddenDashed, TheBackEdgesOfAOneSidedSolidAreDashedAndALoneBackShowsNone) {
  TempDir dir;
  auto plotOf = [&](const VectorScene& scene) {
    SoVectorizeHPGLAction action;
    return hpgltest::read(draw(action, scene, dir.file("sides.hpgl")));
  };
  VectorScene cube = lineBehindACube();
  cube.polylines.clear();
  cube.lineVertices.clear();
  const hpgltest::Plot bothSides = plotOf(cube);
  const hpgltest::Plot oneSided = plotOf(facing(cube, VectorScene::Triangle::FRONT_COUNTERCLOCKWISE));
  EXPECT_GT(std::count_if(bothSides.strokes.begin(), bothSides.strokes.end(),
                          [](const hpgltest::Segment& s) { return s.dashed; }),
            0);
  EXPECT_EQ(strokesOf(oneSided), strokesOf(bothSides));

  VectorScene quad;
  quad.hasCamera = true;
  quad.camera = scenetest::squareCamera();
  // Counter-clockwise seen from -z: its back to the eye at +z.
  scenetest::addQuad(quad, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, grey);
  EXPECT_FALSE(plotOf(quad).strokes.empty());
  EXPECT_TRUE(plotOf(facing(quad, VectorScene::Triangle::FRONT_COUNTERCLOCKWISE)).strokes.empty());
}

// With a pen table, the hidden lines may take a pen of their own.
TEST(HiddenDashed, HiddenLinesTakeTheirPenWhenOneIsGiven) {
  TempDir dir;
  SoVectorizeHPGLAction action;
  SbColor colors[3] = {SbColor(1, 0, 0), SbColor(0.6f, 0.6f, 0.6f), SbColor(0, 0, 1)};
  float widths[3] = {0.35f, 0.35f, 0.18f};
  action.setPenDescription(3, colors, widths);
  action.getOutput()->hiddenLinePen = 3;
  hpgltest::Plot plot = hpgltest::read(draw(action, lineBehindACube(), dir.file("line.hpgl")));
  int dashed = 0;
  for (const hpgltest::Segment& s : plot.strokes) {
    if (!s.dashed) continue;
    ++dashed;
    EXPECT_EQ(s.pen, 3);
  }
  EXPECT_GT(dashed, 0);
  std::string hp2xx = findProgram("hp2xx");
  if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
  CommandResult result = runCommand({hp2xx, "-m", "png", "-f", dir.file("line.png"), dir.file("line.hpgl")});
  EXPECT_NE(result.output.find("HPGL command(s) ignored: 0"), std::string::npos) << result.output;
}

TEST(HiddenDashed, OffByDefaultLeavingTheHiddenIntervalOut) {
  TempDir dir;
  SoVectorizeHPGLAction action;
  scenetest::setUpSquarePage(action);
  ASSERT_EQ(action.getOutput()->hiddenLinesDashed, 0);
  SoVectorOutput* output = action.getVectorOutput();
  ASSERT_TRUE(output->openOutputFile(dir.file("line.hpgl").c_str()));
  action.drawScene(lineBehindACube());
  output->closeOutputFile();
  hpgltest::Plot plot = hpgltest::read(readFile(dir.file("line.hpgl")));
  EXPECT_TRUE(along(plot, true).empty());
  EXPECT_EQ(along(plot, false).size(), 2u);
}

// PostScript: setdash for the hidden part, which Ghostscript draws as
// dashes two thirds red over the cube, the shown parts wholly red.
TEST(HiddenDashed, PostScriptDashesTheHiddenPartOverTheCube) {
  TempDir dir;
  SoVectorizePSAction action;
  action.setNominalWidth(1);
  std::string ps = draw(action, lineBehindACube(), dir.file("line.ps"));
  EXPECT_NE(ps.find("[200 100] 0 setdash"), std::string::npos);
  std::string gs = findProgram("gs");
  if (gs.empty()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  std::string ppm = dir.file("line.ppm");
  CommandResult render = runCommand({gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw",
                                     "-r254", "-sOutputFile=" + ppm, dir.file("line.ps")});
  ASSERT_EQ(render.exitCode, 0) << render.output;
  Pixmap picture = readPpm(readFile(ppm));
  ASSERT_GT(picture.width, 0);
  // 10 pixels a millimetre; the line's row at 60 mm from the bottom.
  int row = picture.height - 1 - 600;
  auto redShare = [&](double from, double to) {
    int red = 0, all = 0;
    for (int x = static_cast<int>(from * 10); x < static_cast<int>(to * 10); ++x, ++all)
      red += scenetest::near(picture.at(x, row), SbColor(1, 0, 0), 0.1f);
    return static_cast<double>(red) / all;
  };
  EXPECT_GT(redShare(16, 39), 0.99);
  EXPECT_GT(redShare(81, 104), 0.99);
  EXPECT_NEAR(redShare(41, 79), 2.0 / 3, 0.08);
}

TEST(HiddenDashed, CgmTurnsTheLineTypeToDashForTheHiddenPart) {
  TempDir dir;
  SoVectorizeCGMAction action;
  std::string cgm = draw(action, lineBehindACube(), dir.file("line.cgm"));
  std::string error;
  std::vector<std::string> elements = decodeBinaryCgm(cgm, error);
  ASSERT_EQ(error, "");
  // The shown parts go first, solid; then the hidden part, dashed.
  auto dash = std::find(elements.begin(), elements.end(), "LINETYPE 2");
  ASSERT_NE(dash, elements.end());
  EXPECT_EQ(std::count(elements.begin(), elements.end(), "LINETYPE 2"), 1);
  EXPECT_EQ(std::count_if(elements.begin(), dash, [](const std::string& e) { return e.rfind("LINE ", 0) == 0; }), 2);
  EXPECT_EQ(std::count_if(dash, elements.end(), [](const std::string& e) { return e.rfind("LINE ", 0) == 0; }), 1);
}

TEST(HiddenDashed, DashesForAWriterWithoutThemFollowThePattern) {
  VectorPrimitive line;
  line.kind = VectorPrimitive::STROKE;
  line.points = {{0, 0}, {5, 0}, {5, 4}};
  line.stroke.dash = 2;
  line.stroke.gap = 1;
  std::vector<VectorPrimitive> dashes;
  VectorDashes::split(line, dashes);
  // 9 mm: dashes at 0-2, 3-5, 6-8 along it, the second round the corner.
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_EQ(dashes[1].points.size(), 2u);
  EXPECT_EQ(dashes[1].points[0], SbVec2f(3, 0));
  EXPECT_EQ(dashes[1].points[1], SbVec2f(5, 0));
  EXPECT_EQ(dashes[2].points[0], SbVec2f(5, 1));
  EXPECT_EQ(dashes[2].points[1], SbVec2f(5, 3));
  for (const VectorPrimitive& d : dashes) EXPECT_EQ(d.stroke.dash, 0);
}

}  // namespace

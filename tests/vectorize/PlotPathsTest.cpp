// Tests of a plotter's paths: lines joined and drawn once, the travel order, pens in one pass, as the HPGL file's text says.
#include "HpglTestReader.h"
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "vectorize/HpglPlotReader.h"
#include "vectorize/HpglPolylineEncoding.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/VectorPlotPaths.h"
#include "vectorize/VectorTravelOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

using namespace vectorizetest;

namespace {

VectorPrimitive line(std::vector<SbVec2f> points, int pen = 1) {
  VectorPrimitive p;
  p.kind = VectorPrimitive::STROKE;
  p.points = std::move(points);
  p.stroke.pen = pen;
  return p;
}

double length(const std::vector<VectorPrimitive>& lines) {
  double total = 0;
  for (const VectorPrimitive& l : lines)
    for (std::size_t i = 1; i < l.points.size(); ++i)
      total += std::hypot(l.points[i][0] - l.points[i - 1][0], l.points[i][1] - l.points[i - 1][1]);
  return total;
}

struct JoinCase {
  const char* name;
  std::vector<VectorPrimitive> lines;
  std::size_t paths;
  double length;
};

class PlotPathsJoin : public testing::TestWithParam<JoinCase> {};

TEST_P(PlotPathsJoin, DrawsEachSegmentOnceInAsFewPathsAsItMakes) {
  std::vector<VectorPrimitive> lines = GetParam().lines;
  VectorPlotPaths::join(lines, 0.01);
  EXPECT_EQ(lines.size(), GetParam().paths);
  EXPECT_NEAR(length(lines), GetParam().length, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlotPathsJoin,
    testing::Values(
        JoinCase{"EndToEnd", {line({{0, 0}, {10, 0}}), line({{10, 0}, {10, 10}})}, 1, 20},
        // The second starts within the tolerance of the first's end.
        JoinCase{"EndsWithinTolerance", {line({{0, 0}, {10, 0}}), line({{10.004f, 0}, {10, 10}})}, 1, 20},
        JoinCase{"SharedEdgeBothWays", {line({{0, 0}, {10, 0}}), line({{10, 0}, {0, 0}})}, 1, 10},
        JoinCase{"SegmentLyingOnALongerOne", {line({{0, 0}, {30, 0}}), line({{10, 0}, {20, 0}})}, 1, 30},
        JoinCase{"OverlappingOnOneLine", {line({{0, 0}, {20, 0}}), line({{30, 0}, {10, 0}})}, 1, 30},
        JoinCase{"GapStaysAGap", {line({{0, 0}, {10, 0}}), line({{12, 0}, {20, 0}})}, 2, 18},
        JoinCase{"OtherPensStayApart", {line({{0, 0}, {10, 0}}, 1), line({{10, 0}, {10, 10}}, 2)}, 2, 20},
        // Three segments from one point: one path through it, one more.
        JoinCase{"Star", {line({{0, 0}, {10, 0}}), line({{0, 0}, {-10, 0}}), line({{0, 0}, {0, 10}})}, 2, 30},
        // A square's four sides given apart: one path round it.
        JoinCase{"Square",
                 {line({{0, 0}, {10, 0}}), line({{10, 10}, {10, 0}}), line({{10, 10}, {0, 10}}),
                  line({{0, 0}, {0, 10}})},
                 1, 40}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(PlotPathsJoin, KeepsDotsAndClosedLinesAsTheyAre) {
  std::vector<VectorPrimitive> lines = {line({{5, 5}, {5, 5}}), line({{0, 0}, {10, 0}, {10, 10}})};
  lines[1].closed = true;
  VectorPlotPaths::join(lines, 0.01);
  ASSERT_EQ(lines.size(), 2u);
  int dots = 0, closed = 0;
  for (const VectorPrimitive& l : lines) {
    dots += l.points.size() == 2 && l.points[0] == l.points[1];
    closed += l.closed && l.points.size() == 3;
  }
  EXPECT_EQ(dots, 1);
  EXPECT_EQ(closed, 1);
}

TEST(TravelOrder, TakesTheNearestEndAndDrawsALineBackwardsWhenThatIsNearer) {
  std::vector<VectorTravelOrder::Path> paths = {
      {{50, 0}, {60, 0}, true},   // far
      {{30, 0}, {11, 0}, true},   // its end is next to the first's
      {{0, 0}, {10, 0}, true},    // at the start
      {{100, 0}, {100, 0}, false},
  };
  SbVec2f at(0, 0);
  std::vector<std::uint32_t> order;
  std::vector<bool> reversed;
  VectorTravelOrder::order(paths, at, order, reversed);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 1, 0, 3}));
  EXPECT_EQ(reversed, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(at, SbVec2f(100, 0));
}

// The k-d tree finds what a search of every end left finds: the same order
// and the same travel, on paths strewn at random, some of them closed.
TEST(TravelOrder, IsTheGreedyNearestEndOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 200);
  std::vector<VectorTravelOrder::Path> paths;
  for (int i = 0; i < 300; ++i) {
    SbVec2f start(at(random), at(random));
    bool reversible = i % 5 != 0;
    paths.push_back({start, reversible ? SbVec2f(at(random), at(random)) : start, reversible});
  }
  SbVec2f from(0, 0);
  std::vector<std::uint32_t> order;
  std::vector<bool> reversed;
  VectorTravelOrder::order(paths, from, order, reversed);

  std::vector<bool> done(paths.size(), false);
  SbVec2f pen(0, 0);
  auto distance = [](const SbVec2f& a, const SbVec2f& b) {
    double dx = static_cast<double>(a[0]) - b[0], dy = static_cast<double>(a[1]) - b[1];
    return dx * dx + dy * dy;
  };
  ASSERT_EQ(order.size(), paths.size());
  for (std::size_t k = 0; k < paths.size(); ++k) {
    std::size_t best = 0;
    bool bestLast = false;
    double bestDistance = -1;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (done[i]) continue;
      for (bool last : {false, true}) {
        if (last && !paths[i].reversible) continue;
        double d = distance(pen, last ? paths[i].end : paths[i].start);
        if (bestDistance < 0 || d < bestDistance) {
          bestDistance = d;
          best = i;
          bestLast = last;
        }
      }
    }
    EXPECT_EQ(order[k], best) << k;
    EXPECT_EQ(reversed[k], bestLast) << k;
    done[best] = true;
    pen = bestLast ? paths[best].start : paths[best].end;
  }
}

TEST(TravelOrder, PlansOnePassPerPenInPenOrderFillsFirst) {
  VectorFillBatch fills;
  for (int pen : {3, 1, 3}) {
    float x = static_cast<float>(fills.size() * 10);
    fills.points.insert(fills.points.end(), {{x, 0}, {x + 5, 0}, {x, 5}});
    fills.ends.push_back(static_cast<std::uint32_t>(fills.points.size()));
    fills.colors.push_back(SbColor(0, 0, 0));
    fills.pens.push_back(pen);
  }
  std::vector<VectorPrimitive> lines = {line({{0, 0}, {1, 1}}, 2), line({{5, 5}, {6, 6}}, 3)};
  std::vector<VectorTravelOrder::PenPass> passes = VectorTravelOrder::plan(fills, lines);
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_EQ(passes[0].pen, 1);
  EXPECT_EQ(passes[0].fills.size(), 1u);
  EXPECT_EQ(passes[1].pen, 2);
  EXPECT_EQ(passes[1].lines.size(), 1u);
  EXPECT_EQ(passes[2].pen, 3);
  EXPECT_EQ(passes[2].fills.size(), 2u);
  EXPECT_EQ(passes[2].lines.size(), 1u);
}

// A unit cube of twelve triangles (each square face two, all sides marked,
// as a model file gives it) seen along (1, 1, 1) from a corner, so that
// each of its edges looks as long as any other.
VectorScene cornerCube() {
  VectorScene scene;
  const SbVec3f p[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                        {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  for (const auto& f : faces) {
    scene.triangles.push_back(scenetest::triangle(p[f[0]], p[f[1]], p[f[2]], SbColor(0.2f, 0.3f, 0.8f)));
    scene.triangles.push_back(scenetest::triangle(p[f[0]], p[f[2]], p[f[3]], SbColor(0.2f, 0.3f, 0.8f)));
  }
  SbVec3f back(1, 1, 1);
  back.normalize();
  SbVec3f right = SbVec3f(0, 1, 0).cross(back);
  right.normalize();
  SbVec3f up = back.cross(right);
  SbVec3f eye = back * 6;
  const float rows[16] = {right[0], up[0], back[0], eye[0], right[1], up[1], back[1], eye[1],
                          right[2], up[2], back[2], eye[2], 0,        0,     0,       1};
  scene.hasCamera = true;
  scene.camera.kind = VectorScene::Camera::ORTHOGRAPHIC;
  scene.camera.toWorld = SbMatrix::fromRows(rows);
  scene.camera.nearDistance = 1;
  scene.camera.farDistance = 12;
  scene.camera.height = 4;
  scene.camera.aspectRatio = 1;
  return scene;
}

class PlotFile : public testing::Test {
protected:
  hpgltest::Plot plot(SoVectorizeHPGLAction& action, const VectorScene& scene) {
    scenetest::setUpSquarePage(action);
    SoVectorOutput* output = action.getVectorOutput();
    EXPECT_TRUE(output->openOutputFile(path.c_str()));
    action.drawScene(scene);
    output->closeOutputFile();
    EXPECT_FALSE(output->hadError()) << output->getErrorMessage();
    text = readFile(path);
    return hpgltest::read(text);
  }
  TempDir dir;
  std::string path = dir.file("plot.hpgl");
  std::string text;
};

// The strokes as undirected segments, rounded to plotter units.
std::vector<std::array<long long, 4>> segmentsOf(const hpgltest::Plot& p) {
  std::vector<std::array<long long, 4>> result;
  for (const hpgltest::Segment& s : p.strokes) {
    std::array<long long, 4> k = {std::llround(s.from.x), std::llround(s.from.y), std::llround(s.to.x),
                                  std::llround(s.to.y)};
    if (std::make_pair(k[2], k[3]) < std::make_pair(k[0], k[1])) k = {k[2], k[3], k[0], k[1]};
    result.push_back(k);
  }
  std::sort(result.begin(), result.end());
  return result;
}

TEST_F(PlotFile, PathsDrawWhatTheLinesDrewOnceEachWithFewerLiftsAndOneSelectionPerPen) {
  VectorScene scene = cornerCube();
  scene.triangles.push_back(scenetest::triangle({-3, -3, -2}, {-2, -3, -2}, {-3, -2, -2}, SbColor(1, 0, 0)));
  SoVectorizeHPGLAction plain;
  plain.getOutput()->plotPaths = 0;
  plain.getOutput()->foldAngle = 0;
  plain.getOutput()->polylineEncoding = 0;
  hpgltest::Plot before = plot(plain, scene);
  SoVectorizeHPGLAction planned;
  planned.getOutput()->foldAngle = 0;
  hpgltest::Plot after = plot(planned, scene);
  ASSERT_TRUE(after.unknown.empty()) << text;

  EXPECT_NEAR(after.penDownLength(), before.penDownLength(), 1) << text;
  EXPECT_LT(after.lifts, before.lifts);
  EXPECT_LE(after.penUpTravel, before.penUpTravel);
  // Pens in order, each selected once, the last SP putting the pen away.
  ASSERT_FALSE(after.selected.empty());
  EXPECT_EQ(after.selected.back(), 0);
  for (std::size_t i = 1; i + 1 < after.selected.size(); ++i)
    EXPECT_LT(after.selected[i - 1], after.selected[i]) << text;
}

// Seen along a diagonal, the cube shows nine of its edges, each as long
// as any other: the hexagon of its outline (silhouettes) and the three
// folds from the near corner. The diagonals of its square faces are no
// drafter's edges.
TEST_F(PlotFile, ACubePlotsAsItsNineVisibleEdges) {
  SoVectorizeHPGLAction action;
  hpgltest::Plot drafted = plot(action, cornerCube());
  std::vector<std::array<long long, 4>> segments = segmentsOf(drafted);
  ASSERT_EQ(segments.size(), 9u) << text;
  auto lengthOf = [](const std::array<long long, 4>& s) {
    return std::hypot(static_cast<double>(s[2] - s[0]), static_cast<double>(s[3] - s[1]));
  };
  for (const auto& s : segments) EXPECT_NEAR(lengthOf(s), lengthOf(segments[0]), 2) << text;

  // Every side of every face: the diagonals of the three faces in view as well.
  SoVectorizeHPGLAction everySide;
  everySide.getOutput()->foldAngle = 0;
  hpgltest::Plot all = plot(everySide, cornerCube());
  EXPECT_GT(all.penDownLength(), drafted.penDownLength() + 2 * lengthOf(segments[0]));
}

// A fold of 30 degrees: drawn at a fold angle of 20, left out at 40.
TEST_F(PlotFile, AFoldIsDrawnWhenItIsSharperThanTheFoldAngle) {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = scenetest::squareCamera();
  float dz = std::tan(30 * static_cast<float>(M_PI) / 180) * 0.5f;
  SbColor grey(0.5f, 0.5f, 0.5f);
  scenetest::addQuad(scene, {-0.5f, -0.5f, 0}, {0, -0.5f, 0}, {0, 0.5f, 0}, {-0.5f, 0.5f, 0}, grey);
  scenetest::addQuad(scene, {0, -0.5f, 0}, {0.5f, -0.5f, dz}, {0.5f, 0.5f, dz}, {0, 0.5f, 0}, grey);
  for (float angle : {20.0f, 40.0f}) {
    SoVectorizeHPGLAction action;
    action.getOutput()->foldAngle = angle;
    hpgltest::Plot p = plot(action, scene);
    bool fold = false;
    // The fold runs down the middle, paper x 60 mm.
    for (const hpgltest::Segment& s : p.strokes)
      fold = fold || (std::fabs(s.from.x - 2400) < 2 && std::fabs(s.to.x - 2400) < 2);
    EXPECT_EQ(fold, angle < 30) << angle << "\n" << text;
  }
}

// The same drawing with and without the polyline encoding: our reader and
// hp2xx (its plain HP-GL output) read the same plot from both, and the
// encoded file is smaller.
TEST_F(PlotFile, PolylineEncodingDrawsWhatPlainMovesDraw) {
  VectorScene scene = cornerCube();
  scenetest::addLine(scene, {{-1.8f, -1.5f, 0}, {1.7f, -1.6f, 0.2f}, {1.5f, 1.7f, 0.1f}},
                     SbColor(1, 0, 0));
  SoVectorizeHPGLAction plain;
  plain.getOutput()->polylineEncoding = 0;
  hpgltest::Plot moves = plot(plain, scene);
  std::string plainText = text;
  writeFile(dir.file("plain.hpgl"), plainText);
  SoVectorizeHPGLAction encoded;
  hpgltest::Plot pe = plot(encoded, scene);
  ASSERT_NE(text.find("PE"), std::string::npos);
  EXPECT_LT(text.size(), plainText.size());
  EXPECT_TRUE(pe.unknown.empty());
  EXPECT_EQ(segmentsOf(pe), segmentsOf(moves));
  EXPECT_EQ(pe.fills, moves.fills);
  EXPECT_EQ(pe.lifts, moves.lifts);
  EXPECT_NEAR(pe.penUpTravel, moves.penUpTravel, 1e-6);

  std::string hp2xx = findProgram("hp2xx");
  if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
  auto simple = [&](const std::string& file) {
    CommandResult result = runCommand({hp2xx, "-q", "-m", "hpgl", "-f", file + ".out", file});
    return readFile(file + ".out");
  };
  std::string fromPlain = simple(dir.file("plain.hpgl")), fromEncoded = simple(path);
  EXPECT_FALSE(fromPlain.empty());
  EXPECT_EQ(fromEncoded, fromPlain);
}

// The plot reader that print-monitor reports with measures what the tests'
// own reader finds, plain or encoded, and prices it at the speeds given.
TEST_F(PlotFile, PlotReaderMeasuresWhatThePenDoes) {
  VectorScene scene = cornerCube();
  scenetest::addLine(scene, {{-1.8f, -1.5f, 0}, {1.7f, -1.6f, 0.2f}}, SbColor(1, 0, 0));
  for (int encoded : {0, 1}) {
    SoVectorizeHPGLAction action;
    action.getOutput()->polylineEncoding = encoded;
    action.getOutput()->plotPaths = encoded;
    hpgltest::Plot expected = plot(action, scene);
    HpglPlotReader::Summary s = HpglPlotReader::read(text);
    EXPECT_NEAR(s.penDown, expected.penDownLength() / 40, 1e-6) << text;
    EXPECT_NEAR(s.penUp, expected.penUpTravel / 40, 1e-6);
    EXPECT_EQ(s.lifts, expected.lifts);
    EXPECT_EQ(s.penChanges, expected.penChanges);
    EXPECT_EQ(s.fills, expected.fills);
    HpglPlotReader::Speeds speeds{100, 200, 1, 0.5};
    EXPECT_NEAR(HpglPlotReader::plotSeconds(s, speeds),
                s.penDown / 100 + s.penUp / 200 + s.penChanges * 1.0 + s.lifts * 0.5, 1e-9);
  }
  // A known drawing: 15 mm down, 10 mm up from the origin, two lifts, two pens.
  HpglPlotReader::Summary known =
      HpglPlotReader::read("IN;SP1;PU200,0;PD400,0;PU;SP2;PU400,200;PD400,400,400,600;PU;SP0;");
  EXPECT_NEAR(known.penDown, 15, 1e-9);
  EXPECT_NEAR(known.penUp, 10, 1e-9);
  EXPECT_EQ(known.lifts, 2);
  EXPECT_EQ(known.penChanges, 2);
  EXPECT_EQ(HpglPlotReader::describe(known, HpglPlotReader::Speeds()),
            "pen down 15 mm, pen up 10 mm, 2 lifts, 2 pen changes: about 0.9 s to plot at "
            "400 mm/s down, 800 mm/s up, 0.20 s a lift and 0.20 s a pen change");
}

// The polyline decoding that the plot reader and the benchmark share: the
// steps in order, and where a command cannot be read, why.
TEST(PolylineDecoding, ReadsFlagsAndPairsInOrderAndSaysWhyItStops) {
  auto number = [](long long v) {
    std::string text;
    HpglPolylineEncoding::appendNumber(text, v);
    return text;
  };
  const std::string pair = number(5) + number(-3);
  struct Case {
    std::string text;
    const char* stop;  // nullptr: read to the end
    std::string steps;
  };
  const Case cases[] = {
      {pair + "<" + pair + "=" + pair, nullptr, "pair 5 -3; pair up 5 -3; pair absolute 5 -3; "},
      {">" + number(2) + " :" + number(7) + pair, nullptr, "fraction 2; pen 7; pair 5 -3; "},
      {pair.substr(0, pair.size() - 1), "PE: a coordinate pair cut short", ""},
      {">", "PE: a flag without its number", ""},
      {pair + "," + pair, "PE: a character that is neither flag nor digit", "pair 5 -3; "},
  };
  for (const Case& c : cases) {
    std::string steps;
    using Step = HpglPolylineEncoding::Step;
    const char* stop = HpglPolylineEncoding::decode(c.text, [&](const Step& s) -> const char* {
      if (s.kind == Step::PAIR)
        steps += std::string("pair ") + (s.penUp ? "up " : "") + (s.absolute ? "absolute " : "") +
                 std::to_string(s.x) + " " + std::to_string(s.y) + "; ";
      else
        steps += std::string(s.kind == Step::FRACTION ? "fraction " : "pen ") +
                 std::to_string(s.x) + "; ";
      return nullptr;
    });
    EXPECT_EQ(stop ? std::string(stop) : "", c.stop ? std::string(c.stop) : "") << c.steps;
    EXPECT_EQ(steps, c.steps);
  }
  // The plot reader takes fraction places out: 80 and 40 in halves are 1 mm and 0.5 mm.
  HpglPlotReader::Summary halves =
      HpglPlotReader::read("IN;PE>" + number(1) + number(80) + number(0) + number(0) + number(40) + ";");
  EXPECT_NEAR(halves.penDown, 1.5, 1e-9);
}

// Drafter edges, paths and travel on any number of threads: the same file.
TEST_F(PlotFile, IsTheSameOnAnyNumberOfThreads) {
  VectorScene scene = cornerCube();
  // A bumpy sphere of some 6 400 faces beside the cube, for chunks enough.
  const int rows = 40, columns = 80;
  auto at = [&](int i, int j) {
    double theta = M_PI * i / rows, phi = 2 * M_PI * j / columns;
    double r = 0.8 + 0.05 * std::sin(5 * theta) * std::sin(4 * phi);
    return SbVec3f(static_cast<float>(r * std::sin(theta) * std::cos(phi)) + 1.5f,
                   static_cast<float>(r * std::cos(theta)),
                   static_cast<float>(r * std::sin(theta) * std::sin(phi)));
  };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      scenetest::addQuad(scene, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1),
                         SbColor(0.8f, 0.5f, 0.2f), true);
  std::string first;
  for (int threads : {1, 3}) {
    SoVectorizeHPGLAction action;
    VectorPipelineOptions options;
    options.threads = threads;
    action.setPipelineOptions(options);
    action.getOutput()->hiddenLinesDashed = 1;
    plot(action, scene);
    if (threads == 1)
      first = text;
    else
      EXPECT_TRUE(text == first) << "the file differs on " << threads << " threads";
  }
}

TEST_F(PlotFile, Hp2xxReadsEveryCommand) {
  std::string hp2xx = findProgram("hp2xx");
  if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
  SoVectorizeHPGLAction action;
  plot(action, cornerCube());
  CommandResult result = runCommand({hp2xx, "-m", "png", "-f", dir.file("plot.png"), path});
  EXPECT_NE(result.output.find("HPGL command(s) ignored: 0"), std::string::npos) << result.output;
  EXPECT_TRUE(fileExists(dir.file("plot.png")));
}

}  // namespace

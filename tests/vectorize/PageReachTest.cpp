// A page beyond what a format's numbers can say is refused with its real sizes and widths, and leaves the earlier file; widths within reach are bounded by what the page can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"
#include "scene/SoSeparator.h"
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizePSAction.h"

namespace {

using vectorizetest::readFile;
using vectorizetest::TempDir;

struct ReachCase {
  const char* name;
  std::function<std::unique_ptr<SoVectorizeAction>()> make;
  std::function<void(SoVectorizeAction&)> set;
  bool refused;
  // What the refusal says of the page, after "cannot draw into 'FILE': ".
  const char* says = nullptr;
};

void setPenWidth(SoVectorizeAction& a, float width) {
  const SbColor colour(0, 0, 0);
  a.setPenDescription(1, &colour, &width);
}

template <class Action>
std::unique_ptr<SoVectorizeAction> make() {
  return std::make_unique<Action>();
}

const ReachCase reachCases[] = {
    {"PostScriptHeight", make<SoVectorizePSAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(190, 1e30f)); }, true,
     "the page (210 by 1e+30 mm, its drawing at 10, 10 mm; lines up to 0.35 mm) lies beyond "
     "the 1e+06 mm that the file's numbers reach"},
    {"PostScriptKilometrePage", make<SoVectorizePSAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(900000, 277)); }, false},
    {"HPGLNegativeStart", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { a.setStartPosition(SbVec2f(-2e6f, 10)); }, true,
     "the page (190 by 297 mm, its drawing at -2e+06, 10 mm; lines up to 0.35 mm)"},
    // Far from the origin a float sheet is 128 mm wide; the real one is 190.
    {"HPGLStartBeyondTheInts", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { a.setStartPosition(SbVec2f(-2147483649.0f, 10)); }, true,
     "the page (190 by 297 mm, its drawing at -2.14748e+09, 10 mm;"},
    {"HPGLNegativeWidth", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(-3e6f, 277)); }, true,
     "the page (3e+06 by 297 mm, its drawing at 10, 10 mm;"},
    {"HPGLBorder", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { a.setBorder(1e20f, SbColor(0, 0, 0)); }, true,
     "; lines up to 3.5e+19 mm)"},
    {"HPGLPenWidth", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { setPenWidth(a, 1e11f); }, true, "; lines up to 1e+11 mm)"},
    {"HPGLInfinitePenWidth", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { setPenWidth(a, std::numeric_limits<float>::infinity()); }, true,
     "; lines up to infinity)"},
    {"HPGLPenWidthWithinReach", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { setPenWidth(a, 1e6f); }, false},
    {"CGMBeyondSixteenBits", make<SoVectorizeCGMAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(40000, 277)); }, true,
     "the page (40020 by 297 mm, its drawing at 10, 10 mm; lines up to 0.35 mm) lies beyond "
     "the 32767 mm"},
    {"CGMWithinSixteenBits", make<SoVectorizeCGMAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(30000, 277)); }, false},
    {"PDFBeyondTwoHundredInches", make<SoVectorizePDFAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(190, 5100)); }, true,
     "beyond the 5080 mm"},
    {"PDFWithinTwoHundredInches", make<SoVectorizePDFAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(190, 5000)); }, false},
    {"NotANumber", make<SoVectorizePSAction>,
     [](SoVectorizeAction& a) {
       a.setNominalWidth(std::numeric_limits<float>::quiet_NaN());
     },
     true, "; lines up to no number)"},
};

void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class PageReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(PageReach, RefusesWhatTheFormatCannotSay) {
  TempDir dir;
  const std::string target = dir.file("page");
  std::ofstream(target) << "earlier drawing";
  std::unique_ptr<SoVectorizeAction> action = GetParam().make();
  GetParam().set(*action);
  SoSeparator* scene = new SoSeparator;
  scene->ref();
  SoVectorOutput* output = action->getVectorOutput();
  ASSERT_TRUE(output->openOutputFile(target.c_str()));
  action->apply(scene);
  output->closeOutputFile();
  scene->unref();
  if (GetParam().refused) {
    EXPECT_TRUE(output->hadError());
    const std::string message = output->getErrorMessage();
    EXPECT_EQ(message.rfind("cannot draw into '" + target + "': the page (", 0), 0) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_EQ(readFile(target), "earlier drawing");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"page"}) << "no temporary file is left";
  } else {
    EXPECT_FALSE(output->hadError()) << output->getErrorMessage();
    EXPECT_NE(readFile(target), "earlier drawing");
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageReach, ::testing::ValuesIn(reachCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Widths within reach but wider than the page can show are bounded by twice
// the paper's diagonal, wherever they come from; narrower ones are kept.
struct WidthCase {
  const char* name;
  int pens;  // the writer's numbered pens (0: a colour device)
  std::function<void(SoVectorizeAction&)> set;
  float widest;  // the widest stroke and pen expected, mm
};

// The square page: paper 120 x 120 mm, so lines up to 2 x 169.706 mm.
const float squareBound = static_cast<float>(2 * std::hypot(120.0, 120.0));

const WidthCase widthCases[] = {
    {"PenTable", 0, [](SoVectorizeAction& a) { setPenWidth(a, 1e6f); }, squareBound},
    {"PenTableOnAPlotter", 4, [](SoVectorizeAction& a) { setPenWidth(a, 9e5f); }, squareBound},
    {"NominalWidth", 0, [](SoVectorizeAction& a) { a.setNominalWidth(5e4f); }, squareBound},
    {"NominalWidthOnAPlotter", 4, [](SoVectorizeAction& a) { a.setNominalWidth(5e4f); },
     squareBound},
    {"WithinThePage", 0, [](SoVectorizeAction& a) { setPenWidth(a, 150); }, 150},
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }

class WidthBound : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthBound, NoLineWiderThanThePageCanShow) {
  scenetest::RecordingAction action(~0u, GetParam().pens);
  scenetest::setUpSquarePage(action);
  action.setBorder(1);
  GetParam().set(action);
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = scenetest::squareCamera();
  scenetest::addLine(scene, {SbVec3f(-0.5f, 0, 0), SbVec3f(0.5f, 0, 0)}, SbColor(1, 0, 0), 3);
  scene.points.push_back(VectorScene::Point{SbVec3f(0, 0.5f, 0), SbColor(0, 0, 1), 2});
  scenetest::Recording page = action.record(scene);
  ASSERT_FALSE(action.getVectorOutput()->hadError()) << action.getVectorOutput()->getErrorMessage();
  float widest = 0;
  for (const scenetest::Stroke& stroke : page.strokes) widest = std::max(widest, stroke.width);
  for (const VectorPen& pen : page.pens) widest = std::max(widest, pen.width);
  EXPECT_NEAR(widest, GetParam().widest, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Widths, WidthBound, ::testing::ValuesIn(widthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A kilometre pen used to reach hp2xx as it was (PW1000000), and hp2xx
// allocated for the pen until the machine gave out. Bounded, it draws the
// page at once; the address-space and time limits turn a regression into a
// failure rather than a machine brought down.
TEST(WidthBoundReaders, Hp2xxDrawsAKilometrePen) {
  const std::string hp2xx = vectorizetest::findProgram("hp2xx");
  const std::string prlimit = vectorizetest::findProgram("prlimit");
  if (hp2xx.empty() || prlimit.empty()) GTEST_SKIP() << "hp2xx or prlimit is not installed";
  TempDir dir;
  const std::string path = dir.file("page.hpgl");
  SoVectorizeHPGLAction action;
  setPenWidth(action, 1e6f);  // the table's width is every line's: the border's here
  action.setBorder(1);
  ASSERT_EQ(vectorizetest::writePage(action, path), "");
  const std::string hpgl = readFile(path);
  EXPECT_EQ(hpgl.find("PW1000000"), std::string::npos) << hpgl;
  EXPECT_NE(hpgl.find("PW727.48"), std::string::npos) << "twice A4's diagonal: " << hpgl;
  const std::string png = dir.file("page.png");
  vectorizetest::CommandResult result = vectorizetest::runCommand(
      {prlimit, "--as=2000000000", "--cpu=60", hp2xx, "-m", "png", "-f", png, path});
  EXPECT_NE(result.output.find("HPGL command(s) ignored: 0"), std::string::npos)
      << result.output;
  EXPECT_GT(vectorizetest::fileSize(png), 0) << result.output;
}

}  // namespace

// A page beyond what a format's numbers can say is refused with a reason, and leaves the earlier file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>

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
};

template <class Action>
std::unique_ptr<SoVectorizeAction> make() {
  return std::make_unique<Action>();
}

const ReachCase reachCases[] = {
    {"PostScriptHeight", make<SoVectorizePSAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(190, 1e30f)); }, true},
    {"PostScriptKilometrePage", make<SoVectorizePSAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(900000, 277)); }, false},
    {"HPGLNegativeStart", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { a.setStartPosition(SbVec2f(-2e6f, 10)); }, true},
    {"HPGLBorder", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) { a.setBorder(1e20f, SbColor(0, 0, 0)); }, true},
    {"HPGLPenWidth", make<SoVectorizeHPGLAction>,
     [](SoVectorizeAction& a) {
       const SbColor colour(0, 0, 0);
       const float width = std::numeric_limits<float>::infinity();
       a.setPenDescription(1, &colour, &width);
     },
     true},
    {"CGMBeyondSixteenBits", make<SoVectorizeCGMAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(40000, 277)); }, true},
    {"CGMWithinSixteenBits", make<SoVectorizeCGMAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(30000, 277)); }, false},
    {"PDFBeyondTwoHundredInches", make<SoVectorizePDFAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(190, 5100)); }, true},
    {"PDFWithinTwoHundredInches", make<SoVectorizePDFAction>,
     [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(190, 5000)); }, false},
    {"NotANumber", make<SoVectorizePSAction>,
     [](SoVectorizeAction& a) {
       a.setNominalWidth(std::numeric_limits<float>::quiet_NaN());
     },
     true},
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
    EXPECT_NE(std::string(output->getErrorMessage()).find("beyond"), std::string::npos)
        << output->getErrorMessage();
    EXPECT_EQ(readFile(target), "earlier drawing");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"page"}) << "no temporary file is left";
  } else {
    EXPECT_FALSE(output->hadError()) << output->getErrorMessage();
    EXPECT_NE(readFile(target), "earlier drawing");
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageReach, ::testing::ValuesIn(reachCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

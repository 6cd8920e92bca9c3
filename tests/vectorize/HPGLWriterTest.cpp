// Tests of the HPGL files: pens and commands, and hp2xx's reading of them.
#include "VectorizeTestSupport.h"

#include "vectorize/SoVectorizeHPGLAction.h"

#include <gtest/gtest.h>

#include <regex>

using namespace vectorizetest;

namespace {

class HPGLPage : public testing::Test {
protected:
  std::string write(SoVectorizeHPGLAction& action) {
    EXPECT_EQ(writePage(action, path), "");
    return readFile(path);
  }
  TempDir dir;
  std::string path = dir.file("page.hpgl");
};

TEST_F(HPGLPage, OnePenPerColourWithoutAPenTable) {
  SoVectorizeHPGLAction action;
  setUpTestPage(action);
  std::string hpgl = write(action);
  EXPECT_EQ(hpgl,
            "IN;FT1;\n"
            "NP2;\n"
            "PC1,255,128,0;PW0,1;\n"
            "PC2,0,0,255;PW1,2;\n"
            "PU;SP1;\n"
            "PU800,1200;PM0;PD4800,1200,4800,7200,800,7200;PM2;FP;\n"
            "PU;SP2;\n"
            "LA1,1,2,6,3,10;\n"
            "PU820,1220;PM0;PD4780,1220,4780,7180,820,7180;PM2;EP;\n"
            "PU;SP0;\n");
}

TEST_F(HPGLPage, PenTableGivesThePensAndTheirWidths) {
  SoVectorizeHPGLAction action;
  setUpTestPage(action);
  SbColor colors[3] = {SbColor(0, 0, 0), SbColor(1, 0.5f, 0), SbColor(0, 0, 0.8f)};
  float widths[3] = {0.25f, 0.5f, 1.5f};
  action.setPenDescription(3, colors, widths);
  std::string hpgl = write(action);
  EXPECT_NE(hpgl.find("NP3;\nPC1,0,0,0;PW0.25,1;\nPC2,255,128,0;PW0.5,2;\nPC3,0,0,204;PW1.5,3;\n"),
            std::string::npos)
      << hpgl;
  EXPECT_NE(hpgl.find("PU;SP2;\nPU800,1200;PM0;"), std::string::npos) << hpgl;  // the fill
  EXPECT_NE(hpgl.find("PU;SP3;\n"), std::string::npos) << hpgl;  // the border, nearest blue
  EXPECT_EQ(hpgl.find("PW1.5,3;", hpgl.find("SP3")), std::string::npos) << "width sent twice";
}

TEST_F(HPGLPage, PenUpBeforeEveryPenChange) {
  SoVectorizeHPGLAction action;
  setUpTestPage(action);
  std::string hpgl = write(action);
  for (std::size_t at = hpgl.find("SP"); at != std::string::npos; at = hpgl.find("SP", at + 1))
    EXPECT_EQ(hpgl.substr(at - 3, 3), "PU;") << "at offset " << at;
}

TEST_F(HPGLPage, Hp2xxReadsEveryCommand) {
  std::string hp2xx = findProgram("hp2xx");
  if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
  for (int styles = 0; styles < 2; ++styles) {
    SCOPED_TRACE(styles ? "round ends and joins" : "defaults");
    SoVectorizeHPGLAction action;
    setUpTestPage(action);
    if (styles) {
      action.setLineEndStyle(SoVectorizeAction::ROUND_END);
      action.setLineJoinsStyle(SoVectorizeAction::ROUND_JOIN);
    }
    write(action);
    std::string png = dir.file("page.png");
    CommandResult result = runCommand({hp2xx, "-m", "png", "-f", png, path});
    std::smatch match;
    ASSERT_TRUE(std::regex_search(result.output, match,
                                  std::regex("HPGL command\\(s\\) ignored: ([0-9]+)")))
        << result.output;
    EXPECT_EQ(match[1], "0") << result.output;
    EXPECT_GT(fileSize(png), 0) << "no picture";
    // What was drawn is the drawing area, 20..120 x 30..180 mm in plotter units.
    EXPECT_NE(result.output.find("Coordinate range: (800, 1200) ... (4800, 7200)"),
              std::string::npos)
        << result.output;
  }
}

}  // namespace

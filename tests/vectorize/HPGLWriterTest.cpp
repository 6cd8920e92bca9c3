// Tests of the HPGL files: pens and commands, and hp2xx's reading of them.
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "vectorize/SoVectorizeHPGLAction.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

using namespace vectorizetest;

namespace {

// Writes small pages through the HPGL action into a temporary directory and checks the resulting
// text, then in some tests has hp2xx read the same file. Each test sets up its action before
// writing, because pens, encoding and line styles decide what the file holds. The text checks
// cover pen declarations, pen choice and the order of commands; the hp2xx runs check that another
// reader accepts the commands and draws them in place. Tests that need hp2xx skip when it is not
// installed.
class HPGLPage : public testing::Test {
protected:
  std::string write(SoVectorizeHPGLAction& action) {
    EXPECT_EQ(writePage(action, path), "");
    return readFile(path);
  }
  // Must stay declared before path, whose initializer calls it: members are initialized in order
  // of declaration.
  TempDir dir;
  std::string path = dir.file("page.hpgl");
};

// Compares the whole file, with encoding off so that coordinates stay readable at 40 units a
// millimetre: 20 mm is 800. NP3 counts pen 0 besides the two colours. The border runs 20 units
// inside the fill's edge, 0.5 mm, which is half its pen's 1 mm width.
TEST_F(HPGLPage, OnePenPerColourWithoutAPenTable) {
  SoVectorizeHPGLAction action;
  action.getOutput()->polylineEncoding = 0;
  setUpTestPage(action);
  std::string hpgl = write(action);
  EXPECT_EQ(hpgl,
            "IN;FT1;\n"
            "NP3;\n"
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
  action.getOutput()->polylineEncoding = 0;
  setUpTestPage(action);
  // The fill's 255,128,0 equals pen 2, while the border's 0,0,255 has no exact match and goes to
  // pen 3, where 0.8 is written as 204.
  SbColor colors[3] = {SbColor(0, 0, 0), SbColor(1, 0.5f, 0), SbColor(0, 0, 0.8f)};
  float widths[3] = {0.25f, 0.5f, 1.5f};
  action.setPenDescription(3, colors, widths);
  std::string hpgl = write(action);
  EXPECT_NE(hpgl.find("NP4;\nPC1,0,0,0;PW0.25,1;\nPC2,255,128,0;PW0.5,2;\nPC3,0,0,204;PW1.5,3;\n"),
            std::string::npos)
      << hpgl;
  EXPECT_NE(hpgl.find("PU;SP2;\nPU800,1200;PM0;"), std::string::npos) << hpgl;  // the fill
  EXPECT_NE(hpgl.find("PU;SP3;\n"), std::string::npos) << hpgl;  // the border, nearest blue
  // The search starts at the selection of pen 3, so the width in the declaration above it does not
  // count.
  EXPECT_EQ(hpgl.find("PW1.5,3;", hpgl.find("SP3")), std::string::npos) << "width sent twice";
}

// NP n gives pens 0 to n - 1: every pen selected must lie below n.
void expectEveryPenDeclared(const std::string& hpgl) {
  std::smatch declared;
  ASSERT_TRUE(std::regex_search(hpgl, declared, std::regex("NP([0-9]+);"))) << hpgl;
  // The count includes pen 0, so NP256 allows pens 1 to 255 for drawing.
  int count = std::stoi(declared[1]);
  EXPECT_LE(count, 256) << "beyond the pens readers take";
  std::regex select("SP([0-9]+);");
  for (std::sregex_iterator it(hpgl.begin(), hpgl.end(), select), end; it != end; ++it)
    EXPECT_LT(std::stoi((*it)[1]), count) << (*it)[0];
}

// The pen dialog's largest table, pen 256 red and pen 1 blue, the rest
// black: a blue and a red panel plot in blue and red, on pens the file
// declares.
TEST_F(HPGLPage, LargestPenTablePlotsEachPanelInItsPensColour) {
  SoVectorizeHPGLAction action;
  scenetest::setUpSquarePage(action);
  // Red sits in the table's last place, as pen 256. Keeping that number would take NP257, over the
  // limit that expectEveryPenDeclared sets, so the checks below go by the colour a pen is declared
  // with and not by its number.
  std::vector<SbColor> colors(256, SbColor(0, 0, 0));
  std::vector<float> widths(256, 0.35f);
  colors[0] = SbColor(0, 0, 1);
  colors[255] = SbColor(1, 0, 0);
  action.setPenDescription(256, colors.data(), widths.data());
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = scenetest::squareCamera();
  scenetest::addQuad(scene, {-0.9f, -0.9f, 0}, {-0.1f, -0.9f, 0}, {-0.1f, 0.9f, 0},
                     {-0.9f, 0.9f, 0}, SbColor(0.1f, 0.1f, 0.8f));
  scenetest::addQuad(scene, {0.1f, -0.9f, 0}, {0.9f, -0.9f, 0}, {0.9f, 0.9f, 0},
                     {0.1f, 0.9f, 0}, SbColor(0.9f, 0.1f, 0));
  ASSERT_TRUE(action.getOutput()->openOutputFile(path.c_str()));
  action.drawScene(scene);
  action.getOutput()->closeOutputFile();
  std::string hpgl = readFile(path);
  expectEveryPenDeclared(hpgl);
  std::map<int, std::string> colourOfPen;
  std::regex declaration("PC([0-9]+),([0-9]+,[0-9]+,[0-9]+);");
  for (std::sregex_iterator it(hpgl.begin(), hpgl.end(), declaration), end; it != end; ++it)
    colourOfPen[std::stoi((*it)[1])] = (*it)[2];
  // The pen each fill is drawn with is the last one selected before it.
  std::set<std::string> filled;
  // Group 1 matches only for a selection, which is how the loop tells SP from FP.
  std::regex selectOrFill("SP([0-9]+);|FP;");
  int pen = 0;
  for (std::sregex_iterator it(hpgl.begin(), hpgl.end(), selectOrFill), end; it != end; ++it) {
    if ((*it)[1].matched)
      pen = std::stoi((*it)[1]);
    else
      filled.insert(colourOfPen[pen]);
  }
  EXPECT_EQ(filled, (std::set<std::string>{"0,0,255", "255,0,0"})) << hpgl;

  // Looked up only now, so that the checks on the text run without hp2xx too.
  std::string hp2xx = findProgram("hp2xx");
  if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
  // hp2xx's pbm mode writes a colour PPM once pens have colours; the paper,
  // 120 mm square (4800 plotter units), at 1 pixel a millimetre.
  std::string ppm = dir.file("page.ppm");
  // The range is given as the full paper so that positions can be worked out from paper
  // millimetres; 25.4 dots an inch is one a millimetre.
  CommandResult result =
      runCommand({hp2xx, "-m", "pbm", "-x", "0", "-X", "4800", "-y", "0", "-Y", "4800", "-w",
                  "120", "-h", "120", "-d", "25.4", "-f", ppm, path});
  EXPECT_NE(result.output.find("HPGL command(s) ignored: 0\n"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Illegal pen"), std::string::npos) << result.output;
  Pixmap picture = readPpm(readFile(ppm));
  ASSERT_GT(picture.width, 0) << result.output;
  auto at = [&](float x, float y) {  // world, as the square page lays it on the paper
    // Paper is measured from the bottom and picture rows from the top, hence the flip: 75 mm up in
    // a picture 120 pixels high is row 119 - 75 = 44.
    SbVec2f paper = scenetest::paperOf(x, y);
    return picture.at(static_cast<int>(paper[0] * picture.width / 120),
                      picture.height - 1 - static_cast<int>(paper[1] * picture.height / 120));
  };
  EXPECT_EQ(at(-0.5f, 0.3f), SbColor(0, 0, 1));
  EXPECT_EQ(at(0.5f, 0.3f), SbColor(1, 0, 0));
}

TEST_F(HPGLPage, PenUpBeforeEveryPenChange) {
  SoVectorizeHPGLAction action;
  setUpTestPage(action);
  std::string hpgl = write(action);
  // PU; has to stand directly before the selection; a pen lifted somewhere earlier does not pass.
  for (std::size_t at = hpgl.find("SP"); at != std::string::npos; at = hpgl.find("SP", at + 1))
    EXPECT_EQ(hpgl.substr(at - 3, 3), "PU;") << "at offset " << at;
}

TEST_F(HPGLPage, Hp2xxReadsEveryCommand) {
  std::string hp2xx = findProgram("hp2xx");
  if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
  // The second pass has hp2xx read the file with round ends and joins as well, under the same
  // checks.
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
    // Stops the test if the summary is absent, since there would be no count to compare.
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

// Tests of the PostScript files: their EPS header and compact body, and Ghostscript's rendering of them.
#include "VectorizeTestSupport.h"

#include "vectorize/PSWriter.h"
#include "vectorize/SoVectorizePSAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

using namespace vectorizetest;

namespace {

// The test page's drawing area, 20..120 x 30..180 mm, in points.
constexpr double areaPoints[4] = {20 * 72 / 25.4, 30 * 72 / 25.4, 120 * 72 / 25.4, 180 * 72 / 25.4};

class PSPage : public testing::Test {
protected:
  std::string write(int colored) {
    SoVectorizePSAction action;
    setUpTestPage(action);
    action.getOutput()->coloredOutput = colored;
    EXPECT_EQ(writePage(action, path), "");
    return readFile(path);
  }
  TempDir dir;
  std::string path = dir.file("page.ps");
};

TEST_F(PSPage, IsOnePageDscAndEps) {
  std::string ps = write(1);
  EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
  // Rounded outwards: 56.69 85.04 340.16 510.24.
  EXPECT_NE(ps.find("\n%%BoundingBox: 56 85 341 511\n"), std::string::npos);
  EXPECT_NE(ps.find("\n%%HiResBoundingBox: 56.6929 85.0394 340.1575 510.2362\n"),
            std::string::npos);
  EXPECT_NE(ps.find("\n%%Pages: 1\n"), std::string::npos);
  EXPECT_NE(ps.find("\n%%Page: 1 1\n"), std::string::npos);
  EXPECT_NE(ps.find("\nshowpage\n"), std::string::npos);
  EXPECT_EQ(ps.substr(ps.size() - 6), "%%EOF\n");
  // Integer coordinates in 1/100 mm, each state sent once.
  EXPECT_NE(ps.find("1 0.5 0 C\n2000 3000 M 12000 3000 L 12000 18000 L 2000 18000 L F\n"),
            std::string::npos);
  EXPECT_NE(ps.find("0 0 1 C\n100 W\n"), std::string::npos);
  // The border's corners have no joins (the default): four separate sides.
  EXPECT_NE(ps.find("2050 3050 M 11950 3050 L S\n11950 3050 M 11950 17950 L S\n"
                    "11950 17950 M 2050 17950 L S\n2050 17950 M 2050 3050 L S\n"),
            std::string::npos);
  for (std::size_t start = 0, end; start < ps.size(); start = end + 1) {
    end = ps.find('\n', start);
    EXPECT_LT(end - start, 256u) << "DSC line too long";
  }
}

// The sheet (the drawing area with the start position as margin all round)
// named when it is a known one, in whole points, and the orientation, in the
// header before %%EndComments; the default for the page too.
TEST(PSMedia, TheHeaderNamesTheSheetAndTheOrientation) {
  struct Case {
    SbVec2f size, start;
    SoVectorizeAction::Orientation orientation;
    const char* media;
    const char* orientationText;
  } cases[] = {
      {{190, 277}, {10, 10}, SoVectorizeAction::PORTRAIT, "A4 595 842", "Portrait"},
      {{190, 277}, {10, 10}, SoVectorizeAction::LANDSCAPE, "A4 595 842", "Landscape"},
      {{277, 190}, {10, 10}, SoVectorizeAction::PORTRAIT, "A4 842 595", "Portrait"},
      {{175.9f, 239.4f}, {20, 20}, SoVectorizeAction::PORTRAIT, "Letter 612 792", "Portrait"},
      {{259.4f, 411.8f}, {10, 10}, SoVectorizeAction::LANDSCAPE, "Tabloid 792 1224", "Landscape"},
      {{801, 1149}, {20, 20}, SoVectorizeAction::PORTRAIT, "A0 2384 3370", "Portrait"},
      {{100, 50}, {5, 5}, SoVectorizeAction::PORTRAIT, "Custom 312 170", "Portrait"},
      // An area below the origin widens the sheet to hold it.
      {{100, -50}, {10, 10}, SoVectorizeAction::PORTRAIT, "Custom 340 142", "Portrait"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.media);
    TempDir dir;
    SoVectorizePSAction action;
    action.setDrawingDimensions(c.size);
    action.setStartPosition(c.start);
    action.setOrientation(c.orientation);
    ASSERT_EQ(writePage(action, dir.file("m.ps")), "");
    std::string ps = readFile(dir.file("m.ps"));
    std::string::size_type end = ps.find("\n%%EndComments\n");
    ASSERT_NE(end, std::string::npos);
    std::string header = ps.substr(0, end + 1);
    EXPECT_NE(header.find("\n%%DocumentMedia: " + std::string(c.media) + " 0 () ()\n"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("\n%%Orientation: " + std::string(c.orientationText) + "\n"),
              std::string::npos)
        << header;
    std::string name = std::string(c.media).substr(0, std::string(c.media).find(' '));
    EXPECT_NE(ps.find("%%EndComments\n%%BeginDefaults\n%%PageMedia: " + name +
                      "\n%%EndDefaults\n"),
              std::string::npos);
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
  }
}

TEST_F(PSPage, BlackAndWhiteWritesGreyLevelsByLuminance) {
  std::string ps = write(0);
  EXPECT_EQ(ps.find(" C\n"), std::string::npos);
  EXPECT_NE(ps.find("\n0.5925 G\n"), std::string::npos);  // orange: 0.299 + 0.587 / 2
  EXPECT_NE(ps.find("\n0.114 G\n"), std::string::npos);   // blue
}

TEST_F(PSPage, MiterLimitBelowOneIsRaisedAndStylesAreNative) {
  SoVectorizePSAction action;
  setUpTestPage(action);
  action.setLineEndStyle(SoVectorizeAction::SQUARE_END);
  action.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
  action.setMiterLimit(0.2f);
  ASSERT_EQ(writePage(action, path), "");
  std::string ps = readFile(path);
  EXPECT_NE(ps.find("\n2 LC\n0 LJ\n1 ML\n"), std::string::npos) << ps;
}

TEST_F(PSPage, GhostscriptRendersItAndItsInkIsTheDrawingArea) {
  std::string gs = findProgram("gs");
  if (gs.empty()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  for (int colored : {1, 0}) {
    SCOPED_TRACE(colored ? "colour" : "grey");
    write(colored);
    std::string png = dir.file("page.png");
    CommandResult render = runCommand({gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                       "-sDEVICE=png16m", "-r72", "-sOutputFile=" + png, path});
    EXPECT_EQ(render.exitCode, 0) << render.output;
    EXPECT_GT(fileSize(png), 0) << "no picture";
    CommandResult box = runCommand(
        {gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", path});
    EXPECT_EQ(box.exitCode, 0) << box.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(box.output, match,
                                  std::regex("%%HiResBoundingBox: ([0-9.]+) ([0-9.]+) ([0-9.]+) "
                                             "([0-9.]+)")))
        << box.output;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(std::stod(match[i + 1]), areaPoints[i], 0.5) << i;
  }
}

// The faces' batch: binary records in ASCII85 that the prolog's D reads.
// A polygon of many corners (past the one-byte count), a colour kept across
// polygons, and one of two corners (nothing to fill) are drawn as they
// should be, in colour and in grey.
TEST(PSWriter, FillsABatchOfPolygonsFromItsBinaryRecords) {
  std::string gs = findProgram("gs");
  if (gs.empty()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  VectorFillBatch batch;
  auto add = [&](std::vector<SbVec2f> points, const SbColor& colour) {
    batch.points.insert(batch.points.end(), points.begin(), points.end());
    batch.ends.push_back(static_cast<std::uint32_t>(batch.points.size()));
    batch.colors.push_back(colour);
  };
  add({{10, 10}, {60, 10}, {10, 60}}, SbColor(1, 0, 0));
  add({{60, 60}, {61, 61}}, SbColor(0, 0, 1));  // two corners: nothing
  std::vector<SbVec2f> disc;
  for (int i = 0; i < 300; ++i) {
    double a = 2 * M_PI * i / 300;
    disc.emplace_back(static_cast<float>(140 + 30 * std::cos(a)),
                      static_cast<float>(140 + 30 * std::sin(a)));
  }
  add(disc, SbColor(0, 0.5f, 0));
  add({{150, 20}, {190, 20}, {190, 60}}, SbColor(0, 0.5f, 0));  // the same colour again
  for (int colored : {1, 0}) {
    SCOPED_TRACE(colored ? "colour" : "grey");
    TempDir dir;
    SoPSVectorOutput output;
    ASSERT_TRUE(output.openOutputFile(dir.file("batch.ps").c_str()));
    {
      PSWriter writer(output, colored != 0);
      VectorPageGeometry page;
      page.paperRight = page.areaWidth = 200;
      page.paperTop = page.areaHeight = 200;
      writer.beginDocument(page);
      writer.beginPage(page, {});
      writer.fillPolygons(batch);
      // After the batch the colour in force is known: the batch's last
      // colour (8 bits) is not sent again, and the next fill draws as text.
      writer.fillPolygon({{150, 150}, {160, 150}, {150, 160}}, SbColor(0, 128 / 255.0f, 0), 0);
      writer.endPage();
      writer.endDocument();
    }
    output.closeOutputFile();
    std::string ps = readFile(dir.file("batch.ps"));
    EXPECT_NE(ps.find("\nD\n"), std::string::npos);
    // In colour the batch's last colour is known not to need sending again;
    // its grey, in 8 bits, may differ from the 4 decimals of a grey sent as text.
    EXPECT_TRUE(std::regex_search(ps, std::regex(colored ? "~>\n15000 15000 M 16000 15000 L 15000 16000 L F\n"
                                                         : "~>\n(0\\.[0-9]+ G\n)?15000 15000 M 16000 15000 L 15000 16000 L F\n")));
    std::string ppm = dir.file("batch.ppm");
    CommandResult render = runCommand({gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                       "-sDEVICE=ppmraw", "-r50", "-dEPSCrop",
                                       "-sOutputFile=" + ppm, dir.file("batch.ps")});
    ASSERT_EQ(render.exitCode, 0) << render.output;
    Pixmap picture = readPpm(readFile(ppm));
    ASSERT_GT(picture.width, 0);
    auto at = [&](float x, float y) {  // mm on the page
      return picture.at(static_cast<int>(x / 25.4 * 50), picture.height - 1 - static_cast<int>(y / 25.4 * 50));
    };
    auto grey = [&](const SbColor& c) {
      if (colored) return c;
      float g = std::round((0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]) * 255) / 255;
      return SbColor(g, g, g);
    };
    auto same = [](const SbColor& a, const SbColor& b) {
      return std::fabs(a[0] - b[0]) < 0.01f && std::fabs(a[1] - b[1]) < 0.01f &&
             std::fabs(a[2] - b[2]) < 0.01f;
    };
    EXPECT_TRUE(same(at(20, 20), grey(SbColor(1, 0, 0))));
    EXPECT_TRUE(same(at(140, 140), grey(SbColor(0, 128 / 255.0f, 0))));
    EXPECT_TRUE(same(at(140, 112), grey(SbColor(0, 128 / 255.0f, 0))));  // near the disc's rim
    EXPECT_TRUE(same(at(185, 25), grey(SbColor(0, 128 / 255.0f, 0))));
    EXPECT_TRUE(same(at(100, 100), SbColor(1, 1, 1)));
    EXPECT_TRUE(same(at(140, 105), SbColor(1, 1, 1)));  // outside the disc
  }
}

}  // namespace

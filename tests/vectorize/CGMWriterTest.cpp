// Tests of the CGM files: LibreOffice imports the binary ones, and the clear text says what the binary says.
#include "CgmTestDecoder.h"
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "vectorize/CGMWriter.h"
#include "vectorize/SoVectorizeCGMAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

using namespace vectorizetest;

namespace {

// Writes pages through the CGM action and checks what lands in the file. The parameterized tests
// write the same test page for each case of a table, decode it into lines of a keyword and its
// operands, and compare the binary and clear text lines with each other and with expected
// elements. Two further tests build their own input, one to overfill the colour table and one to
// overflow a partition. The last suite writes the table's cases once, converts them in one
// LibreOffice run, and reads colours, line width and proportions from the resulting XML.
struct CgmCase {
  const char* name;
  int version;  // the setting, possibly outside 1..4
  int indexed;
};

const CgmCase cgmCases[] = {
    {"version1Direct", 1, 0},   {"version1Indexed", 1, 1}, {"version2Direct", 2, 0},
    {"version3Indexed", 3, 1},  {"version4Direct", 4, 0}, {"version0IsWrittenAs1", 0, 1},
    {"version9IsWrittenAs4", 9, 0},
};

// Both encodings go through this one function, so the two files of a case differ just in the
// binary flag. The page's error text is returned, empty when writing succeeded.
std::string writeCgm(const CgmCase& c, int binary, const std::string& path) {
  SoVectorizeCGMAction action;
  setUpTestPage(action);
  action.setLineEndStyle(SoVectorizeAction::ROUND_END);
  action.getOutput()->binaryEncoding = binary;
  action.getOutput()->cgmVersion = c.version;
  action.getOutput()->indexedColor = c.indexed;
  std::string error = writePage(action, path);
  EXPECT_EQ(action.getOutput()->cgmVersion, c.version);  // the setting keeps what was set
  return error;
}

class CgmPage : public testing::TestWithParam<CgmCase> {
protected:
  std::vector<std::string> decodedBinary() {
    std::string path = dir.file("page.cgm");
    // Expectations rather than assertions, because gtest's ASSERT macros return without a value
    // and so cannot be used in a function that returns one.
    EXPECT_EQ(writeCgm(GetParam(), 1, path), "");
    std::string error;
    std::vector<std::string> lines = decodeBinaryCgm(readFile(path), error);
    EXPECT_EQ(error, "");
    return lines;
  }
  TempDir dir;
};

TEST_P(CgmPage, ClearTextDescribesTheSamePictureAsBinary) {
  std::vector<std::string> binary = decodedBinary();
  std::string textPath = dir.file("page.txt.cgm");
  ASSERT_EQ(writeCgm(GetParam(), 0, textPath), "");
  std::string error;
  std::vector<std::string> text = decodeTextCgm(readFile(textPath), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(text, binary);
}

TEST_P(CgmPage, UsesOnlyElementsOfItsVersion) {
  const CgmCase& c = GetParam();
  int version = std::clamp(c.version, 1, 4);
  std::vector<std::string> lines = decodedBinary();
  // Matches at the start of a line, so a bare keyword accepts whatever operands follow. LINEWIDTH
  // 100 needs its space and number, as LINEWIDTH alone would also match LINEWIDTHMODE.
  auto has = [&](const std::string& keyword) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(keyword, 0) == 0; });
  };
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "BEGMF PrintMonitors drawing");
  EXPECT_EQ(lines.back(), "ENDMF");
  EXPECT_TRUE(has("MFVERSION " + std::to_string(version)));
  EXPECT_TRUE(has("SCALEMODE METRIC 0.01"));
  EXPECT_TRUE(has("VDCEXT 0 0 14000 21000"));
  EXPECT_TRUE(has("BACKCOLR 255 255 255"));
  // Widths are VDC lengths in every version.
  EXPECT_TRUE(has("LINEWIDTHMODE ABSTRACT"));
  EXPECT_EQ(has("LINECAP"), version >= 3);
  EXPECT_EQ(has("LINEJOIN"), version >= 3);
  EXPECT_TRUE(has("LINEWIDTH 100"));  // 1 mm
  if (version >= 3) {
    EXPECT_TRUE(has("LINECAP 3 1"));  // round ends
  }
  // The area's background: 10000 by 15000 units of 0.01 mm, which is 100 by 150 mm. The border
  // sides below lie 50 units inside it, half of their 100 unit width.
  EXPECT_TRUE(has("POLYGON 2000 3000 12000 3000 12000 18000 2000 18000"));
  if (c.indexed) {
    EXPECT_TRUE(has("COLRMODE INDEXED"));
    EXPECT_TRUE(has("COLRINDEXPREC 16"));
    EXPECT_TRUE(has("MAXCOLRINDEX 255"));
    EXPECT_TRUE(has("COLRTABLE 1 255 128 0"));
    EXPECT_TRUE(has("FILLCOLR 1"));
    EXPECT_TRUE(has("COLRTABLE 2 0 0 255"));
    EXPECT_TRUE(has("LINECOLR 2"));
  } else {
    EXPECT_TRUE(has("COLRMODE DIRECT"));
    EXPECT_TRUE(has("FILLCOLR 255 128 0"));
    EXPECT_TRUE(has("LINECOLR 0 0 255"));
    EXPECT_FALSE(has("COLRTABLE"));
  }
  // The border's corners have no joins (the default): four separate sides,
  // with round ends drawn as half discs where the version has no LINE CAP.
  for (const char* side : {"LINE 2050 3050 11950 3050", "LINE 11950 3050 11950 17950",
                           "LINE 11950 17950 2050 17950", "LINE 2050 17950 2050 3050"})
    EXPECT_TRUE(has(side)) << side;
  // From version 3 the background is the one polygon. Below that each of the four sides adds a
  // half disc at both ends, 4 x 2 = 8 more.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("POLYGON", 0) == 0; }),
            version >= 3 ? 1 : 1 + 8);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, CgmPage, testing::ValuesIn(cgmCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 300 faces side by side, the first farthest so that they are drawn in
// order: 255 of them each a red of its own, then 45 of greens. The colour
// table is chosen from all 300 colours, so the greens are drawn green, not
// in the red nearest to them.
TEST(CgmWriter, IndexedColourTableIsChosenFromAllTheColours) {
  TempDir dir;
  SoVectorizeCGMAction action;
  action.getOutput()->indexedColor = 1;
  action.setColorTranslationMethod(SoVectorizeAction::AS_IS);
  scenetest::setUpSquarePage(action);
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = scenetest::squareCamera();
  for (int i = 0; i < 300; ++i) {
    // Each face is a strip 2/300 wide, and z rises by 0.002 a face from -1 to -0.402, which fixes
    // the drawing order the fills are checked in.
    float left = -1 + i * (2 / 300.0f), right = left + 2 / 300.0f, z = -1 + i * 0.002f;
    // Reds run from 1 to 255 and greens from 210 (i = 255) to 254 (i = 299), so the 300 colours
    // are all different and cannot each have one of the 255 entries.
    SbColor colour = i < 255 ? SbColor((i + 1) / 255.0f, 0, 0) : SbColor(0, (i - 45) / 255.0f, 0);
    scene.triangles.push_back(scenetest::triangle({left, -0.5f, z}, {right, -0.5f, z},
                                                  {left, 0.5f, z}, colour));
  }
  std::string path = dir.file("many.cgm");
  ASSERT_TRUE(action.getOutput()->openOutputFile(path.c_str()));
  action.drawScene(scene);
  action.getOutput()->closeOutputFile();
  std::string error;
  std::vector<std::string> lines = decodeBinaryCgm(readFile(path), error);
  EXPECT_EQ(error, "");
  std::map<int, std::vector<int>> table;
  std::vector<int> fills;  // each polygon's colour index
  // FILLCOLR stays in force until the next one, so a polygon with no FILLCOLR of its own repeats
  // the index before it.
  int fillColour = 0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string keyword;
    in >> keyword;
    if (keyword == "COLRTABLE") {
      int index, r, g, b;
      in >> index >> r >> g >> b;
      table[index] = {r, g, b};
    }
    if (keyword == "FILLCOLR") in >> fillColour;
    if (keyword == "POLYGON") fills.push_back(fillColour);
  }
  ASSERT_EQ(table.size(), 255u);  // entries 1..255, entry 0 is the background
  EXPECT_EQ(table.begin()->first, 1);
  ASSERT_EQ(fills.size(), 300u);
  // Fills follow drawing order, so index 255 is the first green face. The limits leave room for
  // merged greens, the darkest being 210, but reject a red entry, whose green part is 0.
  for (std::size_t k = 255; k < fills.size(); ++k) {
    const std::vector<int>& entry = table[fills[k]];
    EXPECT_TRUE(entry[1] > 150 && entry[0] < 10 && entry[2] < 10)
        << "a green face drawn in " << entry[0] << " " << entry[1] << " " << entry[2];
  }
}

TEST(CgmWriter, LargePolygonUsesTheLongFormWithPartitions) {
  TempDir dir;
  SoCGMVectorOutput output;
  ASSERT_TRUE(output.openOutputFile(dir.file("long.cgm").c_str()));
  CGMWriter writer(output, true, 2, false);
  VectorPageGeometry page;
  page.paperRight = 300;
  page.paperTop = 300;
  writer.beginDocument(page);
  writer.beginPage(page, {});
  std::vector<SbVec2f> points;
  for (int i = 0; i < 10000; ++i) points.push_back(SbVec2f(i % 250, (i * 7) % 250));  // 40000 octets
  // At 4 octets a point the list passes the 32766 octets that one partition holds, so it must be
  // split in two.
  writer.fillPolygon(points, SbColor(0, 1, 0), 0);
  writer.endPage();
  writer.endDocument();
  output.closeOutputFile();
  std::string error;
  std::vector<std::string> lines = decodeBinaryCgm(readFile(dir.file("long.cgm")), error);
  EXPECT_EQ(error, "");
  auto polygon = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("POLYGON", 0) == 0; });
  ASSERT_NE(polygon, lines.end());
  EXPECT_EQ(std::count(polygon->begin(), polygon->end(), ' '), 20000);
  // The last point shows that the list survived to its end: i = 9999 gives 9999 % 250 = 249 and
  // 69993 % 250 = 243.
  EXPECT_EQ(polygon->substr(polygon->size() - 12), " 24900 24300");  // (249, 243) in 1/100 mm
}

// LibreOffice reads each binary page; one conversion for all of them.
class CgmLibreOffice : public testing::Test {
protected:
  // gtest runs this once before the suite's first test. Without soffice it leaves dir and
  // conversion null, and SetUp then skips the tests that would use them.
  static void SetUpTestSuite() {
    soffice = findProgram("soffice");
    if (soffice.empty()) return;
    dir = new TempDir;
    // A profile inside the temporary directory keeps the run apart from the user's own LibreOffice
    // settings and from an instance already open.
    std::vector<std::string> argv = {soffice, "-env:UserInstallation=file://" + dir->file("profile"),
                                     "--headless", "--convert-to", "fodp", "--outdir",
                                     dir->file("out")};
    for (const CgmCase& c : cgmCases) {
      std::string path = dir->file(std::string(c.name) + ".cgm");
      EXPECT_EQ(writeCgm(c, 1, path), "");
      argv.push_back(path);
    }
    conversion = new CommandResult(runCommand(argv));
  }
  static void TearDownTestSuite() {
    delete conversion;
    delete dir;
    conversion = nullptr;
    dir = nullptr;
  }
  void SetUp() override {
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  }

  static std::string soffice;
  static TempDir* dir;
  static CommandResult* conversion;
};

std::string CgmLibreOffice::soffice;
TempDir* CgmLibreOffice::dir = nullptr;
CommandResult* CgmLibreOffice::conversion = nullptr;

// The leading space and the equals sign pin the whole name, so draw:fill does not match
// draw:fill-color. An absent attribute gives an empty string.
std::string attribute(const std::string& element, const std::string& name) {
  std::smatch match;
  if (std::regex_search(element, match, std::regex(" " + name + "=\"([^\"]*)\""))) return match[1];
  return "";
}

// atof stops at the unit, so 2.5cm gives 2.5; an empty string gives 0.
double centimetres(const std::string& value) { return std::atof(value.c_str()); }

TEST_F(CgmLibreOffice, ImportsThePageWithItsShapesAndColours) {
  for (const CgmCase& c : cgmCases) {
    SCOPED_TRACE(c.name);
    std::string fodp = readFile(dir->file(std::string("out/") + c.name + ".fodp"));
    ASSERT_FALSE(fodp.empty()) << "no import; soffice said: " << conversion->output;
    std::map<std::string, std::string> styles;  // style name -> its graphic properties
    // Shapes name their style instead of carrying colours, so the styles are collected first and
    // looked up by draw:style-name below.
    std::regex style("<style:style style:name=\"([^\"]+)\"[^>]*>\\s*<style:graphic-properties([^>]*)>");
    for (std::sregex_iterator it(fodp.begin(), fodp.end(), style), end; it != end; ++it)
      styles[(*it)[1]] = (*it)[2];
    std::smatch polygon, polyline;
    ASSERT_TRUE(std::regex_search(fodp, polygon, std::regex("<draw:polygon [^>]*>")));
    ASSERT_TRUE(std::regex_search(fodp, polyline, std::regex("<draw:(poly)?line [^>]*>")));
    std::string fill = styles[attribute(polygon.str(), "draw:style-name")];
    std::string stroke = styles[attribute(polyline.str(), "draw:style-name")];
    EXPECT_EQ(attribute(fill, "draw:fill-color"), "#ff8000");
    EXPECT_EQ(attribute(fill, "draw:fill"), "solid");
    EXPECT_EQ(attribute(stroke, "svg:stroke-color"), "#0000ff");
    // The border is 1 mm wide, in every version (LibreOffice takes the
    // width as it is, though it scales the picture to its slide).
    EXPECT_NEAR(centimetres(attribute(stroke, "svg:stroke-width")), 0.1, 0.002) << stroke;
    // LibreOffice fits the picture to its slide; the background keeps the
    // area's proportions, 100 x 150.
    double ratio = centimetres(attribute(polygon.str(), "svg:width")) /
                   centimetres(attribute(polygon.str(), "svg:height"));
    EXPECT_NEAR(ratio, 100.0 / 150.0, 0.01);
  }
}

}  // namespace

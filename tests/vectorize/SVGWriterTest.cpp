// Tests of the SVG files: the document, its path data, classes and groups, its styles and its gzip form.
#include "VectorizeTestSupport.h"

#include "vectorize/SVGWriter.h"
#include "vectorize/SoVectorizeSVGAction.h"

#include <gtest/gtest.h>


using namespace vectorizetest;

namespace {

class SVGPage : public testing::Test {
protected:
  std::string write(int colored, int compressed,
                    void (*configure)(SoVectorizeAction&) = nullptr) {
    SoVectorizeSVGAction action;
    setUpTestPage(action);
    if (configure) configure(action);
    action.getOutput()->coloredOutput = colored;
    action.getOutput()->compressedOutput = compressed;
    EXPECT_EQ(writePage(action, path), "");
    return readFile(path);
  }
  TempDir dir;
  // A name with XML's markup characters in it, for the title.
  std::string path = dir.file("a&b<c>.svg");
};

TEST_F(SVGPage, IsOneSvgElementInMillimetresWithTheDrawingInHundredths) {
  std::string svg = write(1, 0);
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/"
                      "2000/svg\" version=\"1.1\" width=\"140mm\" height=\"210mm\" viewBox=\"0 0 "
                      "14000 21000\">\n",
                      0),
            0u)
      << svg;
  EXPECT_NE(svg.find("/a&amp;b&lt;c&gt;.svg</title>\n"), std::string::npos) << svg;
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // y runs down from the sheet's top: the area's top at 180 mm is 3000.
  EXPECT_NE(svg.find("<path fill=\"#ff8000\" d=\"M2000 3000l10000 0 0 15000-10000 0z\"/>\n"),
            std::string::npos)
      << svg;
  // The border's four sides in one group of their style.
  EXPECT_NE(svg.find("<g fill=\"none\" stroke=\"#00f\" stroke-width=\"100\" "
                     "stroke-linejoin=\"bevel\">\n<path d=\"M2050 17950l9900 0\"/>\n"
                     "<path d=\"M11950 17950l0-14900\"/>\n<path d=\"M11950 3050l-9900 0\"/>\n"
                     "<path d=\"M2050 3050l0 14900\"/>\n</g>\n"),
            std::string::npos)
      << svg;
  std::string xmllint = findProgram("xmllint");
  if (!xmllint.empty()) {
    CommandResult check = runCommand({xmllint, "--noout", path});
    EXPECT_EQ(check.exitCode, 0) << check.output;
  }
}

TEST_F(SVGPage, CompressedIsTheSameDocumentGzipped) {
  std::string plain = write(1, 0);
  std::string compressed = write(1, 1);
  EXPECT_EQ(compressed.rfind("\x1f\x8b\x08", 0), 0u);
  bool ok = false;
  EXPECT_EQ(inflate(compressed, true, &ok), plain);
  EXPECT_TRUE(ok);
}

TEST_F(SVGPage, BlackAndWhiteWritesGreyLevelsByLuminance) {
  std::string svg = write(0, 0);
  EXPECT_NE(svg.find("fill=\"#979797\""), std::string::npos) << svg;      // orange: level 151
  EXPECT_NE(svg.find("stroke=\"#1d1d1d\""), std::string::npos) << svg;  // blue: level 29
}

TEST_F(SVGPage, EndsJoinsAndMiterLimitAreAttributes) {
  struct Case {
    const char* name;
    void (*configure)(SoVectorizeAction&);
    const char* style;
  };
  const Case cases[] = {
      {"square, mitered beveled, 2.5",
       [](SoVectorizeAction& a) {
         a.setLineEndStyle(SoVectorizeAction::SQUARE_END);
         a.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
         a.setMiterLimit(2.5f);
       },
       " stroke-width=\"100\" stroke-linecap=\"square\" stroke-miterlimit=\"2.5\">"},
      {"SVG's default miter limit",
       [](SoVectorizeAction& a) {
         a.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
         a.setMiterLimit(4);
       },
       " stroke-width=\"100\">"},
      {"below 1",
       [](SoVectorizeAction& a) {
         a.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
         a.setMiterLimit(0.2f);
       },
       " stroke-width=\"100\" stroke-miterlimit=\"1\">"},
      {"round",
       [](SoVectorizeAction& a) {
         a.setLineEndStyle(SoVectorizeAction::ROUND_END);
         a.setLineJoinsStyle(SoVectorizeAction::ROUND_JOIN);
       },
       " stroke-width=\"100\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"},
      {"the thinnest line", [](SoVectorizeAction& a) { a.setNominalWidth(0); },
       " stroke-width=\"10\" stroke-linejoin=\"bevel\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string svg = write(1, 0, c.configure);
    EXPECT_NE(svg.find(std::string("<g fill=\"none\" stroke=\"#00f\"") + c.style),
              std::string::npos)
        << svg;
  }
}

// Polygons of one colour that follow each other share a path; a colour
// gets a class where the rule and the class attributes come shorter than
// its fill attributes (#369 never does), else it keeps them.
TEST(SVGWriter, SharesPathsAndClassesWhereThatShortensTheFile) {
  VectorFillBatch batch;
  auto add = [&](float x, const SbColor& colour) {
    batch.points.insert(batch.points.end(), {{x, 10}, {x + 5, 10}, {x, 15}});
    batch.ends.push_back(static_cast<std::uint32_t>(batch.points.size()));
    batch.colors.push_back(colour);
  };
  const SbColor dark(0.1f, 0.2f, 0.3f), brown(0.3f, 0.2f, 0.1f), blue(0.2f, 0.4f, 0.6f),
      green(0, 1, 0);
  for (int i = 0; i < 12; ++i) add(10.0f * i, i % 3 == 0 ? dark : i % 3 == 1 ? brown : blue);
  add(120, blue);  // follows a blue one
  add(140, green);
  TempDir dir;
  SoSVGVectorOutput output;
  ASSERT_TRUE(output.openOutputFile(dir.file("batch.svg").c_str()));
  {
    SVGWriter writer(output, true, false);
    VectorPageGeometry page;
    page.paperRight = page.areaWidth = 200;
    page.paperTop = page.areaHeight = 100;
    writer.beginDocument(page);
    writer.beginPage(page, {});
    writer.fillPolygons(batch);
    writer.endPage();
    writer.endDocument();
  }
  output.closeOutputFile();
  std::string svg = readFile(dir.file("batch.svg"));
  EXPECT_NE(svg.find("<style>.a{fill:#1a334d}.b{fill:#4d331a}</style>\n"), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<path class=\"b\" d=\"M1000 8500l500 500-500 0z\"/>\n"), std::string::npos)
      << svg;
  // The last two blue ones in one path, the second from the first's start.
  EXPECT_NE(svg.find("<path fill=\"#369\" d=\"M11000 8500l500 500-500 0zm1000 0l500 500-500 0z\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<path fill=\"#0f0\" d=\""), std::string::npos) << svg;
  std::size_t paths = 0;
  for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1))
    ++paths;
  EXPECT_EQ(paths, 13u);
}

// What the action tells of its writer (for a preview) is the writer's own,
// asked without a drawing: it writes nothing into an open output, not even
// the gzip header of a compressed one.
TEST(SVGWriter, TheActionTellsItsWritersTraitsAndWritesNothing) {
  TempDir dir;
  SoVectorizeSVGAction action;
  action.getOutput()->compressedOutput = 1;
  ASSERT_TRUE(action.getOutput()->openOutputFile(dir.file("traits.svgz").c_str()));
  for (int colored : {1, 0}) {
    action.getOutput()->coloredOutput = colored;
    SoVectorizeAction::WriterTraits traits = action.getWriterTraits();
    SVGWriter writer(*action.getOutput(), colored != 0, true);
    EXPECT_EQ(traits.capabilities, writer.getCapabilities());
    EXPECT_EQ(traits.penCount, 0);
    EXPECT_EQ(traits.maximumExtent, writer.getMaximumExtent());
    EXPECT_EQ(traits.grey, colored == 0);
  }
  action.getOutput()->closeOutputFile();
  EXPECT_EQ(readFile(dir.file("traits.svgz")), "");
}

}  // namespace

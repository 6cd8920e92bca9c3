// Tests of the PDF files: their objects and cross-reference table, the content stream, its colours and styles.
#include "VectorizeTestSupport.h"

#include "vectorize/PDFWriter.h"
#include "vectorize/SoVectorizePDFAction.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <regex>

using namespace vectorizetest;

namespace {

class PDFPage : public testing::Test {
protected:
  std::string write(int colored, int compressed,
                    void (*configure)(SoVectorizeAction&) = nullptr) {
    SoVectorizePDFAction action;
    setUpTestPage(action);
    if (configure) configure(action);
    action.getOutput()->coloredOutput = colored;
    action.getOutput()->compressedOutput = compressed;
    EXPECT_EQ(writePage(action, path), "");
    return readFile(path);
  }
  // The content stream's bytes as the file holds them.
  static std::string stream(const std::string& pdf) {
    std::size_t begin = pdf.find("stream\n"), end = pdf.find("\nendstream");
    if (begin == std::string::npos || end == std::string::npos) return "";
    return pdf.substr(begin + 7, end - begin - 7);
  }
  TempDir dir;
  std::string path = dir.file("page.pdf");
};

TEST_F(PDFPage, IsOnePageWithTheSheetAsMediaBoxAndATableOfTheObjects) {
  for (int compressed : {0, 1}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    std::string pdf = write(1, compressed);
    EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    // The sheet: the 100 x 150 mm area with its 20 and 30 mm margins.
    EXPECT_NE(pdf.find("/MediaBox[0 0 396.8504 595.2756]"), std::string::npos);
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
    EXPECT_EQ(pdf.find("/FlateDecode") != std::string::npos, compressed != 0);
    // startxref points at the table, and each entry at its object.
    std::smatch start;
    ASSERT_TRUE(std::regex_search(pdf, start, std::regex("startxref\n([0-9]+)\n%%EOF\n$")));
    std::size_t table = std::stoul(start[1]);
    ASSERT_EQ(pdf.compare(table, 9, "xref\n0 8\n"), 0);
    EXPECT_EQ(pdf.compare(table + 9, 20, "0000000000 65535 f \n"), 0);
    for (int object = 1; object <= 7; ++object) {
      std::string entry = pdf.substr(table + 9 + 20 * object, 20);
      ASSERT_TRUE(std::regex_match(entry, std::regex("[0-9]{10} 00000 n \n"))) << entry;
      std::string heading = std::to_string(object) + " 0 obj\n";
      EXPECT_EQ(pdf.compare(std::stoul(entry.substr(0, 10)), heading.size(), heading), 0)
          << object;
    }
    // The stream's length object holds the length of what lies between
    // stream and endstream.
    std::smatch length;
    ASSERT_TRUE(std::regex_search(pdf, length, std::regex("\n5 0 obj\n([0-9]+)\nendobj\n")));
    EXPECT_EQ(std::stoul(length[1]), stream(pdf).size());
    std::string qpdf = findProgram("qpdf");
    if (!qpdf.empty()) {
      CommandResult check = runCommand({qpdf, "--check", path});
      EXPECT_EQ(check.exitCode, 0) << check.output;
    }
  }
}

TEST_F(PDFPage, DrawsInHundredthsOfAMillimetreAndTheCompressedStreamInflatesToThePlainOne) {
  std::string plain = stream(write(1, 0));
  EXPECT_EQ(plain.rfind("0.0283464567 0 0 0.0283464567 0 0 cm\n", 0), 0u) << plain;
  // The orange background (.503 gives back the level 128), then the blue
  // border's four sides, each on its own (no joins, the default, so the
  // pipeline sends separate segments and the join is a bevel): every state
  // once.
  EXPECT_NE(plain.find("1 .503 0 rg\n2000 3000 m 12000 3000 l 12000 18000 l 2000 18000 l\nf\n"),
            std::string::npos)
      << plain;
  EXPECT_NE(plain.find("0 0 1 RG\n100 w\n2 j\n2050 3050 m 11950 3050 l\nS\n"
                       "11950 3050 m 11950 17950 l\nS\n11950 17950 m 2050 17950 l\nS\n"
                       "2050 17950 m 2050 3050 l\nS\n"),
            std::string::npos)
      << plain;
  bool ok = false;
  EXPECT_EQ(inflate(stream(write(1, 1)), false, &ok), plain);
  EXPECT_TRUE(ok);
}

TEST_F(PDFPage, BlackAndWhiteWritesGreyLevelsByLuminance) {
  std::string content = stream(write(0, 0));
  EXPECT_EQ(content.find(" rg\n"), std::string::npos);
  EXPECT_EQ(content.find(" RG\n"), std::string::npos);
  EXPECT_NE(content.find("\n.593 g\n"), std::string::npos) << content;  // orange: level 151
  EXPECT_NE(content.find("\n.114 G\n"), std::string::npos) << content;  // blue: level 29
}

TEST_F(PDFPage, EndsJoinsAndMiterLimitAreNativeAndTheLimitAtLeastOne) {
  std::string content = stream(write(1, 0, [](SoVectorizeAction& a) {
    a.setLineEndStyle(SoVectorizeAction::SQUARE_END);
    a.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
    a.setMiterLimit(0.2f);
  }));
  // PDF's miter join, 0, is the initial state and is not sent.
  EXPECT_NE(content.find("\n100 w\n2 J\n1 M\n"), std::string::npos) << content;
  EXPECT_EQ(content.find(" j\n"), std::string::npos) << content;
  // One closed line now, joined at its start.
  EXPECT_NE(content.find(" l\ns\n"), std::string::npos) << content;
  content = stream(write(1, 0, [](SoVectorizeAction& a) {
    a.setLineEndStyle(SoVectorizeAction::ROUND_END);
    a.setLineJoinsStyle(SoVectorizeAction::ROUND_JOIN);
  }));
  EXPECT_NE(content.find("\n100 w\n1 J\n1 j\n"), std::string::npos) << content;
}

// A colour is an 8-bit level; its text must give the level back to a reader
// that rounds v x 255 and to one that cuts it off, as Ghostscript does.
TEST(PDFWriter, EveryLevelReadsBackWhetherReadersRoundOrCutOff) {
  TempDir dir;
  SoPDFVectorOutput output;
  ASSERT_TRUE(output.openOutputFile(dir.file("levels.pdf").c_str()));
  {
    PDFWriter writer(output, false, false);
    VectorPageGeometry page;
    page.paperRight = page.areaWidth = 100;
    page.paperTop = page.areaHeight = 100;
    writer.beginDocument(page);
    writer.beginPage(page, {});
    // Black last: it is the initial colour, which needs no operator.
    for (int k = 1; k <= 256; ++k) {
      float v = (k % 256) / 255.0f;
      writer.fillPolygon({{0, 0}, {10, 0}, {0, 10}}, SbColor(v, v, v), 0);
    }
    writer.endPage();
    writer.endDocument();
  }
  output.closeOutputFile();
  std::string pdf = readFile(dir.file("levels.pdf"));
  std::regex grey("\n(1|0|\\.[0-9]{1,3}) g\n");
  int count = 0;
  int k = 1;
  for (std::sregex_iterator it(pdf.begin(), pdf.end(), grey), end; it != end; ++it, k = (k + 1) % 256) {
    std::string text = (*it)[1];
    double v = text == "1" ? 1 : text == "0" ? 0 : std::stoi(text.substr(1)) /
                                                       std::pow(10.0, text.size() - 1);
    EXPECT_EQ(std::lround(v * 255), k) << text;
    EXPECT_EQ(static_cast<int>(std::floor(static_cast<float>(v) * 255.0f)), k) << text;
    ++count;
  }
  EXPECT_EQ(count, 256);
}

// The batch's colours are palette entries, 256 to a palette and up to 16
// palettes, the rest rg: every square comes out in its own colour exactly
// in Ghostscript and in Poppler.
TEST(PDFWriter, TheBatchsColoursComeFromPalettesExactly) {
  TempDir dir;
  const int across = 66;  // 4356 colours, 260 beyond the palettes
  auto levelsOf = [](int i) { return std::array<int, 3>{i % 256, i / 256 * 15, 200}; };
  auto write = [&](bool colored) {
    SoPDFVectorOutput output;
    EXPECT_TRUE(output.openOutputFile(dir.file("palettes.pdf").c_str()));
    {
      PDFWriter writer(output, colored, true);
      VectorPageGeometry page;
      page.paperRight = page.areaWidth = 100;
      page.paperTop = page.areaHeight = 100;
      writer.beginDocument(page);
      writer.beginPage(page, {});
      VectorFillBatch batch;
      for (int i = 0; i < across * across; ++i) {
        const float x = 1 + 1.5f * (i % across), y = 1 + 1.5f * (i / across);
        batch.points.insert(batch.points.end(), {{x, y}, {x + 1.5f, y}, {x + 1.5f, y + 1.5f}, {x, y + 1.5f}});
        batch.ends.push_back(static_cast<std::uint32_t>(batch.points.size()));
        const std::array<int, 3> l = levelsOf(i);
        batch.colors.emplace_back(l[0] / 255.0f, l[1] / 255.0f, l[2] / 255.0f);
      }
      writer.fillPolygons(batch);
      writer.endPage();
      writer.endDocument();
    }
    output.closeOutputFile();
    return readFile(dir.file("palettes.pdf"));
  };
  EXPECT_EQ(write(false).find("/ColorSpace"), std::string::npos);
  std::string pdf = write(true);
  std::size_t palettes = 0;
  for (std::size_t at = 0; (at = pdf.find("[/Indexed/DeviceRGB 255<", at)) != std::string::npos; ++at)
    ++palettes;
  EXPECT_EQ(palettes, 16u);
  std::string content = inflate(pdf.substr(pdf.find("stream\n") + 7), false);
  EXPECT_NE(content.find("\n/P15 cs\n"), std::string::npos);
  EXPECT_EQ(content.find("/P16"), std::string::npos);
  EXPECT_NE(content.find(" rg\n"), std::string::npos);
  EXPECT_NE(content.find(" sc\n"), std::string::npos);

  struct Reader {
    const char* program;
    std::vector<std::string> (*command)(const std::string& program, const std::string& pdf,
                                        const std::string& stem);
  };
  const Reader readers[] = {
      {"gs",
       [](const std::string& gs, const std::string& pdf, const std::string& stem) {
         return std::vector<std::string>{gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                         "-sDEVICE=ppmraw", "-r127", "-sOutputFile=" + stem + ".ppm",
                                         pdf};
       }},
      {"pdftoppm",
       [](const std::string& pdftoppm, const std::string& pdf, const std::string& stem) {
         return std::vector<std::string>{pdftoppm, "-r", "127", "-singlefile", pdf, stem};
       }},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.program);
    std::string program = findProgram(reader.program);
    if (program.empty()) continue;
    std::string stem = dir.file(reader.program);
    CommandResult render = runCommand(reader.command(program, dir.file("palettes.pdf"), stem));
    ASSERT_EQ(render.exitCode, 0) << render.output;
    Pixmap picture = readPpm(readFile(stem + ".ppm"));
    ASSERT_GE(picture.width, 499);
    ASSERT_GE(picture.height, 499);
    int wrong = 0;
    for (int i = 0; i < across * across; ++i) {
      // The square's middle, 5 pixels to the millimetre, rows from the top.
      const int x = static_cast<int>((1.75 + 1.5 * (i % across)) * 5);
      const int y = static_cast<int>((100 - 1.75 - 1.5 * (i / across)) * 5);
      const SbColor c = picture.at(x, y);
      const std::array<int, 3> l = levelsOf(i);
      for (int k = 0; k < 3; ++k)
        if (std::lround(c[k] * 255) != l[k]) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

// What the action tells of its writer (for a preview) is the writer's own,
// asked without a drawing: it writes nothing into an open output.
TEST(PDFWriter, TheActionTellsItsWritersTraitsAndWritesNothing) {
  TempDir dir;
  SoVectorizePDFAction action;
  ASSERT_TRUE(action.getOutput()->openOutputFile(dir.file("traits.pdf").c_str()));
  for (int colored : {1, 0}) {
    action.getOutput()->coloredOutput = colored;
    SoVectorizeAction::WriterTraits traits = action.getWriterTraits();
    PDFWriter writer(*action.getOutput(), colored != 0, true);
    EXPECT_EQ(traits.capabilities, writer.getCapabilities());
    EXPECT_EQ(traits.penCount, 0);
    EXPECT_EQ(traits.maximumExtent, 5080);
    EXPECT_EQ(traits.grey, colored == 0);
  }
  action.getOutput()->closeOutputFile();
  EXPECT_EQ(readFile(dir.file("traits.pdf")), "");
}

}  // namespace

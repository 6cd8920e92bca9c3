// Tests that every format writes its numbers the same under a locale with a decimal comma.
#include "VectorizeTestSupport.h"

#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace vectorizetest;

namespace {

// Switches to the first comma locale the machine has, and back at the end.
class CommaLocale : public testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8"}) {
      // setlocale returns null for a locale that is not installed, and the separator is checked as
      // well because the name alone does not prove a comma.
      if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
        found = name;
        break;
      }
    }
    // The search leaves the last locale it set in force for the whole process; write() switches
    // again only while it writes.
    std::setlocale(LC_ALL, "C");
    if (found.empty()) GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }

  // Writes the same page under either locale and returns the file's text. The locale covers the
  // action's whole setup as well as the writing.
  template <class Action>
  std::string write(bool comma, void (*configure)(Action&)) {
    std::setlocale(LC_ALL, comma ? found.c_str() : "C");
    Action action;
    setUpTestPage(action);
    action.setNominalWidth(0.35f);
    action.setBackgroundColor(1, SbColor(0.3f, 0.6f, 0.9f));
    // Runs after the common settings, so a test can override them, as the SVG one does with the
    // width.
    if (configure) configure(action);
    EXPECT_EQ(writePage(action, path), "");
    std::setlocale(LC_ALL, "C");
    return readFile(path);
  }

  std::string found;
  TempDir dir;
  // Must follow dir, which it is built from. Every write() reuses this file, so each result is
  // read back before the next overwrites it.
  std::string path = dir.file("page");
};

TEST_F(CommaLocale, PostScriptIsTheSame) {
  std::string c = write<SoVectorizePSAction>(false, nullptr);
  EXPECT_EQ(write<SoVectorizePSAction>(true, nullptr), c);
  // Equal texts would prove little without a fraction in them, so each test also looks for one;
  // here it is the background colour.
  EXPECT_NE(c.find("0.3 0.6 0.9 C"), std::string::npos);
}

TEST_F(CommaLocale, HpglIsTheSame) {
  std::string c = write<SoVectorizeHPGLAction>(false, nullptr);
  EXPECT_EQ(write<SoVectorizeHPGLAction>(true, nullptr), c);
  // 0.7 is twice the nominal width of 0.35.
  EXPECT_NE(c.find("PW0.7,"), std::string::npos);
}

TEST_F(CommaLocale, ClearTextCgmIsTheSame) {
  auto clearText = [](SoVectorizeCGMAction& a) {
    // Clear text, so that the numbers are written as digits with a separator.
    a.getOutput()->binaryEncoding = 0;
    a.getOutput()->cgmVersion = 3;
    a.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
    a.setMiterLimit(2.5f);
  };
  std::string c = write<SoVectorizeCGMAction>(false, clearText);
  EXPECT_EQ(write<SoVectorizeCGMAction>(true, clearText), c);
  EXPECT_NE(c.find("SCALEMODE METRIC 0.01;"), std::string::npos);
  EXPECT_NE(c.find("MITRELIMIT 2.5;"), std::string::npos) << c;
}

TEST_F(CommaLocale, PdfIsTheSame) {
  auto plain = [](SoVectorizePDFAction& a) {
    // Uncompressed, so the content stream can be searched as text.
    a.getOutput()->compressedOutput = 0;
    a.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
    a.setMiterLimit(2.5f);
  };
  std::string c = write<SoVectorizePDFAction>(false, plain);
  EXPECT_EQ(write<SoVectorizePDFAction>(true, plain), c);
  // The sheet is 140 x 210 mm: 140 x 72 / 25.4 = 396.8504 points.
  EXPECT_NE(c.find("/MediaBox[0 0 396.8504 595.2756]"), std::string::npos);
  EXPECT_NE(c.find("0.0283464567 0 0 0.0283464567 0 0 cm"), std::string::npos);
  // Times 255 these are 77.3, 153.3 and 229.2, so the levels 77, 153 and 229 come back by rounding
  // or by cutting off.
  EXPECT_NE(c.find(".303 .601 .899 rg"), std::string::npos) << c;
  EXPECT_NE(c.find("\n2.5 M\n"), std::string::npos) << c;
}

TEST_F(CommaLocale, SvgIsTheSame) {
  auto fine = [](SoVectorizeSVGAction& a) { a.setNominalWidth(0.355f); };
  std::string c = write<SoVectorizeSVGAction>(false, fine);
  EXPECT_EQ(write<SoVectorizeSVGAction>(true, fine), c);
  // 0.355 x 200 is 71, a whole number written without a separator; 0.3555 below gives 71.1 and so
  // tests the fraction.
  EXPECT_NE(c.find("stroke-width=\"71\""), std::string::npos) << c;
  auto hair = [](SoVectorizeSVGAction& a) { a.setNominalWidth(0.3555f); };
  EXPECT_EQ(write<SoVectorizeSVGAction>(true, hair), write<SoVectorizeSVGAction>(false, hair));
  EXPECT_NE(write<SoVectorizeSVGAction>(true, hair).find("stroke-width=\"71.1\""),
            std::string::npos);
}

}  // namespace

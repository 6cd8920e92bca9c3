// The preview tells the truth: for each format it agrees with the real reader's picture of the file Accept writes.
#include <gtest/gtest.h>

#include <QDir>

#include <functional>

#include "PictureAgreement.h"
#include "PreviewTestScene.h"
#include "ReaderPictures.h"
#include "formats/PoPrintCGMMonitor.h"
#include "formats/PoPrintHPGLMonitor.h"
#include "formats/PoPrintPDFMonitor.h"
#include "formats/PoPrintSVGMonitor.h"
#include "formats/PoPrintPSMonitor.h"
#include "support/TempDir.h"
#include "vectorize/SoVectorizeAction.h"
#include "window/PoPrintMonitorPreview.h"

namespace {

// The preview is rendered at this resolution and four of the five readers are run at it;
// LibreOffice's picture is scaled to the preview instead. A sheet of 120 x 100 mm gives 472 x 394
// pixels. Keep it a whole number, because ghostscript() casts it to int and a fraction would be
// lost there.
constexpr double dotsPerInch = 100;

// Chooses the branch in readerPicture(). A new enumerator needs a case there, or its rows fail
// with "no reader".
enum class Reader { Ghostscript, Hp2xx, LibreOffice, Poppler, Librsvg };

// One row: a monitor, what the user sets in it, and the reader of its file.
struct AgreementCase {
  // Serves as GoogleTest's parameter name and as the start of the image file names, so it must be
  // unique and made of ASCII letters and digits.
  const char* name;
  // A factory and not a monitor, because the table is built during static initialization, while
  // the monitor is wanted when its test runs.
  std::function<std::shared_ptr<PoPrintMonitor>()> make;  // deleted as what it is
  // Without the dot: "ps" gives "drawing.ps".
  const char* extension;
  // Runs after setUp() has typed the page and before the preview is rendered, so a value typed
  // here replaces setUp()'s.
  std::function<void(DialogDriver&)> edit;
  Reader reader;
};

// The button is pressed first so that the pen dialog is there to be found by its title. The count
// is text because it is typed into a field.
void penTable(DialogDriver& monitor, const char* count) {
  monitor.press("Pen Description :");
  DialogDriver pens(PoXtDialog::findDialog("Pen description"));
  pens.type("Pen Number", count);
}

const AgreementCase cases[] = {
    {"PostScriptColored", [] { return std::make_shared<PoPrintPSMonitor>(); }, "ps",
     [](DialogDriver&) {}, Reader::Ghostscript},
    {"PostScriptBlackWhite", [] { return std::make_shared<PoPrintPSMonitor>(); }, "ps",
     [](DialogDriver& d) { d.toggle("Color :", "Black/White"); }, Reader::Ghostscript},
    // One pen: every colour maps to the pen's black.
    {"PostScriptOnePen", [] { return std::make_shared<PoPrintPSMonitor>(); }, "ps",
     [](DialogDriver& d) { penTable(d, "1"); }, Reader::Ghostscript},
    {"PostScriptLandscapeBackgroundRoundLines", [] { return std::make_shared<PoPrintPSMonitor>(); }, "ps",
     [](DialogDriver& d) {
       d.toggle("Orientation :", "Landscape");
       d.toggle("Background :", "Visible");
       d.choose("Line End :", "Round");
       // The border is counted in nominal widths, so this changes it too: 4 widths of 0.8 make
       // 3.2.
       d.slide("Nominal width :", 0.8f);
     },
     Reader::Ghostscript},
    {"HPGLPlot", [] { return std::make_shared<PoPrintHPGLMonitor>(); }, "hpgl",
     [](DialogDriver&) {}, Reader::Hp2xx},
    {"CGMIndexed", [] { return std::make_shared<PoPrintCGMMonitor>(); }, "cgm",
     // Wider than LibreOffice's slide, so that none of it is cut off.
     [](DialogDriver& d) {
       d.toggle("Color Mode :", "Indexed");
       // Replaces the 80 from setUp(). With margins of 10 mm the sheet becomes 120 x 65 mm, a
       // ratio of 1.85 against the slide's 1.78; at 80 it would be 120 x 100, or 1.2.
       d.type("Height :", "45");
     },
     Reader::LibreOffice},
    {"PDF", [] { return std::make_shared<PoPrintPDFMonitor>(); }, "pdf",
     [](DialogDriver&) {}, Reader::Poppler},
    {"PDFLandscapeBackground", [] { return std::make_shared<PoPrintPDFMonitor>(); }, "pdf",
     [](DialogDriver& d) {
       d.toggle("Orientation :", "Landscape");
       d.toggle("Background :", "Visible");
     },
     Reader::Poppler},
    {"SVG", [] { return std::make_shared<PoPrintSVGMonitor>(); }, "svg",
     [](DialogDriver&) {}, Reader::Librsvg},
    {"SVGLandscapeBackground", [] { return std::make_shared<PoPrintSVGMonitor>(); }, "svg",
     [](DialogDriver& d) {
       d.toggle("Orientation :", "Landscape");
       d.toggle("Background :", "Visible");
     },
     Reader::Librsvg},
};

// GoogleTest names a case by its row's name, not its bytes.
void PrintTo(const AgreementCase& row, std::ostream* out) { *out << row.name; }

class PreviewAgreement : public ::testing::TestWithParam<AgreementCase> {};

// Returns "" or the reason for failing. The preview goes to hp2xx and LibreOffice alone, whose
// pictures have to be shifted or scaled until their ink meets the preview's.
std::string readerPicture(const AgreementCase& row, const std::string& file, const TempDir& dir,
                          const VectorPageGeometry& page, const QImage& preview,
                          BenchPicture& picture) {
  double width = page.paperRight - page.paperLeft, height = page.paperTop - page.paperBottom;
  switch (row.reader) {
    case Reader::Ghostscript:
      return ReaderPictures::ghostscript(file, width, height, dotsPerInch, picture);
    case Reader::Hp2xx:
      return ReaderPictures::hp2xx(file, width, height, dotsPerInch, preview, picture);
    case Reader::LibreOffice:
      return ReaderPictures::libreOffice(file, dir.file("profile"), preview, picture);
    case Reader::Poppler:
      return ReaderPictures::pdftoppm(file, width, height, dotsPerInch, picture);
    case Reader::Librsvg:
      return ReaderPictures::rsvg(file, width, height, dotsPerInch, picture);
  }
  // Reached when no case matches the reader. The text differs from "not installed", so the test
  // fails and is not skipped.
  return "no reader";
}

TEST_P(PreviewAgreement, AgreesWithTheReadersPictureOfTheAcceptedFile) {
  const AgreementCase& row = GetParam();
  TempDir dir;
  PreviewTestScene scene;
  std::shared_ptr<PoPrintMonitor> monitor = row.make();
  std::string file = dir.file(std::string("drawing.") + row.extension);
  DialogDriver d = PreviewTestScene::setUp(*monitor, scene.getRoot(), file);
  row.edit(d);

  std::string error;
  // Rendered before Accept, from the settings as row.edit() left them, so the preview cannot
  // depend on the written file.
  QImage preview = PoPrintMonitorPreview::render(*monitor, dotsPerInch, &error);
  ASSERT_FALSE(preview.isNull()) << error;
  // The file has to be complete when press() returns, since the reader opens it next.
  d.press("* Accept *");
  // The sheet is taken from the action's page and not from constants, so a row that changes the
  // height or the orientation hands its own sheet to the reader.
  VectorPageGeometry page = monitor->getAction()->getPage().geometry;

  BenchPicture reference;
  std::string failed = readerPicture(row, file, dir, page, preview, reference);
  // This exact text skips the test; any other non-empty text fails it on the next line.
  if (failed == "not installed") GTEST_SKIP() << "the reader is not installed";
  ASSERT_EQ(failed, "");
  BenchPicture drawn = ReaderPictures::fromImage(preview);
  // Checked before comparing, so that a sheet of another size is reported as such and not as many
  // differing pixels.
  ASSERT_EQ(drawn.width, reference.width);
  ASSERT_EQ(drawn.height, reference.height);

  PictureAgreement::Result result =
      PictureAgreement::compare(drawn, reference, PictureAgreement::EXACT);
  // The pictures are kept for a person to look at.
  QDir().mkpath(SCREENSHOT_DIR);
  // The literals are joined by the compiler, so SCREENSHOT_DIR must be a macro for a string
  // literal.
  std::string base = std::string(SCREENSHOT_DIR "/") + row.name;
  preview.save(QString::fromStdString(base + "-preview.png"));
  ReaderPictures::toImage(reference).save(QString::fromStdString(base + "-reader.png"));
  // Uses the same EXACT mode as compare(), so that image and percentage follow one measure.
  ReaderPictures::toImage(PictureAgreement::difference(drawn, reference, PictureAgreement::EXACT))
      .save(QString::fromStdString(base + "-difference.png"));
  std::printf("%s: %.3f %% of %ld covered pixels agree\n", row.name, result.percent(),
              result.covered);
  // Two blank pictures would agree too, so more than a tenth of the sheet must be covered: for 472
  // x 394 pixels, more than 18596.
  EXPECT_GT(result.covered, drawn.width * drawn.height / 10) << "the pictures look empty";
  // Of 50000 covered pixels, up to 500 may differ.
  EXPECT_GE(result.percent(), 99.0) << base << "-difference.png shows where they differ";
}

INSTANTIATE_TEST_SUITE_P(Formats, PreviewAgreement, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

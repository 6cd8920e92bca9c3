// Tests of a small scene in each format as its readers draw it: pixels of PostScript, PDF and SVG, hp2xx's picture, LibreOffice's shapes.
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

using namespace scenetest;
using namespace vectorizetest;

namespace {

// Draws one small scene in each output format and has outside programs read the files back, so the
// tests judge what a viewer shows. The write function puts neutralScene on the square page and
// returns an error text. For PostScript, PDF and SVG, the parameterized tests render the file to a
// Pixmap and compare the pixel at each spot with the colour a PictureSetting predicts there. The
// HP-GL and CGM tests look instead at hp2xx's report and at the shapes LibreOffice converts. Where
// a program is not installed, its test or loop pass is skipped.
const SbColor red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), yellow(1, 1, 0);

// Red and blue panels side by side; a green panel through the red one (in
// front above its middle, behind below); a yellow line that runs in front
// of the blue panel and then behind it. Colours as they are, unlit.
VectorScene neutralScene() {
  VectorScene scene;
  scene.hasCamera = true;
  scene.camera = squareCamera();
  // The corners go round the outline, as addQuad needs: it splits the quad along the diagonal from
  // the first corner to the third.
  addQuad(scene, {-0.9f, -0.9f, 0}, {-0.1f, -0.9f, 0}, {-0.1f, 0.9f, 0}, {-0.9f, 0.9f, 0}, red);
  addQuad(scene, {0.1f, -0.9f, 0}, {0.9f, -0.9f, 0}, {0.9f, 0.9f, 0}, {0.1f, 0.9f, 0}, blue);
  // On this panel z equals y, from -0.5 at the bottom edge to 0.5 at the top, so it cuts the red
  // one along y = 0. The camera looks down from positive z, hence green wins at y 0.3 and red at y
  // -0.3.
  addQuad(scene, {-0.7f, -0.5f, -0.5f}, {-0.3f, -0.5f, -0.5f}, {-0.3f, 0.5f, 0.5f},
          {-0.7f, 0.5f, 0.5f}, green);
  // z falls from 1 to -1 while x runs from 0 to 0.95, and passes the blue panel's plane at x
  // 0.475. At x 0.25 z is about 0.47, in front; at x 0.7 it is about -0.47, behind.
  addLine(scene, {{0, 0.2f, 1}, {0.95f, 0.2f, -1}}, yellow, 3);
  return scene;
}

// A place in world x and y with the colour seen there before a setting changes it, nullopt where
// nothing covers the paper. No depth is needed, since the camera is orthographic and looks
// straight along z.
struct Spot {
  float x, y;  // world
  std::optional<SbColor> colour;
};

// (-0.5, 0.75) lies above the green panel's top edge at 0.5, so red shows again; (0, -0.5) lies in
// the gap between the panels, x -0.1 to 0.1. Keep new spots away from edges, where a reader may
// blend two colours in one pixel.
const Spot spots[] = {
    {-0.5f, 0.3f, green}, {-0.5f, -0.3f, red}, {-0.5f, 0.75f, red}, {0.5f, -0.5f, blue},
    {0.25f, 0.2f, yellow}, {0.7f, 0.2f, blue}, {0, -0.5f, std::nullopt},
};

// Returns the output's error text, empty on success. The configure function runs after the page
// and the line width are set, so it can override them. Set coloredOutput or compressedOutput on
// the action before the call, since the whole drawing happens inside it.
std::string write(SoVectorizeAction& action, const std::string& path,
                  void (*configure)(SoVectorizeAction&) = nullptr) {
  setUpSquarePage(action);
  action.setNominalWidth(0.5f);
  if (configure) configure(action);
  SoVectorOutput* output = action.getVectorOutput();
  if (!output->openOutputFile(path.c_str())) return output->getErrorMessage();
  action.drawScene(neutralScene());
  // The message is fetched after closing, so that a failure while drawing or closing can be
  // reported too.
  output->closeOutputFile();
  return output->getErrorMessage();
}

// A setting that changes the picture, and what it does to the spots: where
// a world point lands on the paper, and what becomes of a colour (nullopt:
// the empty paper).
struct PictureSetting {
  const char* name;
  // Null for no change. It is a plain function pointer, so a lambda in the table cannot capture
  // anything.
  void (*configure)(SoVectorizeAction&);
  // Copied to the output's coloredOutput before the drawing; 0 asks for grey levels.
  int colored;
  SbVec2f (*place)(float x, float y);
  SbColor (*colour)(const std::optional<SbColor>& scene);
};

SbColor asIs(const std::optional<SbColor>& c) { return c ? *c : SbColor(1, 1, 1); }

// Landscape is a quarter turn: world (-0.5, 0.3) lands at paper (45, 35) instead of (35, 75).
const PictureSetting pictureSettings[] = {
    {"defaults", nullptr, 1, paperOf, asIs},
    {"landscape", [](SoVectorizeAction& a) { a.setOrientation(SoVectorizeAction::LANDSCAPE); }, 1,
     [](float x, float y) { return SbVec2f(60 - 50 * y, 60 + 50 * x); }, asIs},
    {"reverseColours",
     [](SoVectorizeAction& a) { a.setColorTranslationMethod(SoVectorizeAction::REVERSE); }, 1,
     paperOf,
     [](const std::optional<SbColor>& c) {
       // Drawn colours are reversed, so red turns to cyan (0, 1, 1), but bare paper is expected to
       // stay white, not to turn black.
       return c ? SbColor(1 - (*c)[0], 1 - (*c)[1], 1 - (*c)[2]) : SbColor(1, 1, 1);
     }},
    {"greyLevels", nullptr, 0, paperOf,
     [](const std::optional<SbColor>& c) {
       SbColor v = asIs(c);
       // The weights add up to 1, so white paper stays white; blue becomes 0.114 and yellow 0.886.
       float grey = 0.299f * v[0] + 0.587f * v[1] + 0.114f * v[2];
       return SbColor(grey, grey, grey);
     }},
    {"background",
     [](SoVectorizeAction& a) { a.setBackgroundColor(1, SbColor(0.2f, 0.2f, 0.2f)); }, 1, paperOf,
     [](const std::optional<SbColor>& c) { return c ? *c : SbColor(0.2f, 0.2f, 0.2f); }},
};

// GoogleTest finds this by argument lookup and shows the setting's name in its messages, not the
// raw bytes of the struct.
void PrintTo(const PictureSetting& s, std::ostream* out) { *out << s.name; }

class GhostscriptScene : public testing::TestWithParam<PictureSetting> {};

TEST_P(GhostscriptScene, ShowsTheNearestSurfaceAtEachSpot) {
  std::string gs = findProgram("gs");
  if (gs.empty()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  const PictureSetting& setting = GetParam();
  TempDir dir;
  SoVectorizePSAction action;
  action.getOutput()->coloredOutput = setting.colored;
  ASSERT_EQ(write(action, dir.file("scene.ps"), setting.configure), "");
  std::string ps = readFile(dir.file("scene.ps"));
  for (std::size_t start = 0, end; start < ps.size(); start = end + 1) {
    end = ps.find('\n', start);
    // At most 255 characters besides the newline, the limit of PostScript's Document Structuring
    // Conventions.
    EXPECT_LT(end - start, 256u) << "DSC line too long";
    // Only our own comments start with '%': no data line reads as one.
    if (ps[start] == '%') {
      EXPECT_TRUE(ps.compare(start, 2, "%%") == 0 || ps.compare(start, 2, "%!") == 0);
    }
  }
  std::string ppm = dir.file("scene.ppm");
  // The -r100 must agree with the 100 / 25.4 pixels a millimetre used for the spots below.
  CommandResult render = runCommand({gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw",
                                     "-r100", "-sOutputFile=" + ppm, dir.file("scene.ps")});
  ASSERT_EQ(render.exitCode, 0) << render.output;
  Pixmap picture = readPpm(readFile(ppm));
  ASSERT_GT(picture.width, 0) << "no picture";
  for (const Spot& spot : spots) {
    SbVec2f paper = setting.place(spot.x, spot.y);
    // PostScript measures y from the sheet's bottom, the picture counts rows from its top. World
    // (-0.5, 0.3) at the defaults is paper (35, 75), so column 137 and row height - 1 - 295.
    // Counting from the picture's own height keeps this right for a page taller than the drawing.
    int x = static_cast<int>(paper[0] / 25.4 * 100);
    int y = picture.height - 1 - static_cast<int>(paper[1] / 25.4 * 100);
    SbColor seen = picture.at(x, y);
    SbColor expected = setting.colour(spot.colour);
    // 0.02 is about five of 255 levels, room for rounding in the file and in the reader.
    EXPECT_TRUE(near(seen, expected, 0.02f))
        << "at " << spot.x << ", " << spot.y << ": " << seen[0] << " " << seen[1] << " "
        << seen[2];
  }
}

// The setting's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, GhostscriptScene, testing::ValuesIn(pictureSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// The PDF and SVG files of the scene as the programs people open them with
// draw them: a reader makes a picture of the whole sheet (120 x 120 mm, the
// square page) at some pixels a millimetre, after its own check of the file.
struct DocumentReader {
  const char* name;
  const char* program;
  bool pdf;  // else SVG
  // Renders file into a picture; "" or what went wrong.
  std::string (*render)(const std::string& program, const std::string& file, TempDir& dir,
                        Pixmap& picture);
  // Must agree with the resolution render asks its program for, since the spots are turned into
  // pixels with it.
  double pixelsPerMillimetre;
};

std::string checked(const CommandResult& result, const std::string& what) {
  return result.exitCode == 0 ? "" : what + " failed: " + result.output;
}

// The picture is read even after a failed run; callers must look at the returned error before they
// use it.
std::string ghostscriptPdf(const std::string& gs, const std::string& file, TempDir& dir,
                           Pixmap& picture) {
  std::string ppm = dir.file("gs.ppm");
  std::string error = checked(runCommand({gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                          "-sDEVICE=ppmraw", "-r100", "-sOutputFile=" + ppm, file}),
                              "gs");
  picture = readPpm(readFile(ppm));
  return error;
}

// With -singlefile pdftoppm adds no page number to the output name, only the extension, hence
// poppler.ppm.
std::string popplerPdf(const std::string& pdftoppm, const std::string& file, TempDir& dir,
                       Pixmap& picture) {
  std::string error = checked(
      runCommand({pdftoppm, "-r", "100", "-singlefile", file, dir.file("poppler")}), "pdftoppm");
  picture = readPpm(readFile(dir.file("poppler.ppm")));
  return error;
}

// -d and -p set the horizontal and vertical resolution, by which the millimetres of the SVG's size
// become pixels.
std::string librsvgSvg(const std::string& rsvg, const std::string& file, TempDir& dir,
                       Pixmap& picture) {
  std::string png = dir.file("rsvg.png");
  std::string error = checked(runCommand({rsvg, "-d", "100", "-p", "100", "-o", png, file}),
                              "rsvg-convert");
  picture = readPng(readFile(png));
  return error;
}

// Success is judged by the screenshot and not by the exit code: a picture with a width counts,
// else the browser's output is returned as the error.
std::string chromiumSvg(const std::string& chromium, const std::string& file, TempDir& dir,
                        Pixmap& picture) {
  // 120 mm is 453.5 CSS pixels.
  std::string png = dir.file("chromium.png");
  CommandResult shot = chromiumScreenshot(chromium, file, 454, 454, png, dir.path());
  picture = readPng(readFile(png));
  return picture.width > 0 ? "" : "no screenshot: " + shot.output;
}

// Each row runs with every picture setting, so a further reader adds five tests.
const DocumentReader documentReaders[] = {
    {"Ghostscript", "gs", true, ghostscriptPdf, 100 / 25.4},
    {"Poppler", "pdftoppm", true, popplerPdf, 100 / 25.4},
    {"Librsvg", "rsvg-convert", false, librsvgSvg, 100 / 25.4},
    {"Chromium", "chromium", false, chromiumSvg, 96 / 25.4},
};

// Points into the two tables above, which live as long as the program, so copies of a case stay
// valid.
struct DocumentCase {
  const DocumentReader* reader;
  const PictureSetting* setting;
};

std::vector<DocumentCase> documentCases() {
  std::vector<DocumentCase> cases;
  for (const DocumentReader& reader : documentReaders)
    for (const PictureSetting& setting : pictureSettings) cases.push_back({&reader, &setting});
  return cases;
}

void PrintTo(const DocumentCase& c, std::ostream* out) {
  *out << c.reader->name << " " << c.setting->name;
}

class DocumentScene : public testing::TestWithParam<DocumentCase> {};

// The format's own checker, qpdf or xmllint, runs first where it is installed; without it the
// picture alone decides.
TEST_P(DocumentScene, ShowsTheNearestSurfaceAtEachSpot) {
  const DocumentReader& reader = *GetParam().reader;
  const PictureSetting& setting = *GetParam().setting;
  std::string program = findProgram(reader.program);
  if (program.empty()) GTEST_SKIP() << reader.program << " is not installed";
  TempDir dir;
  std::string file = dir.file(reader.pdf ? "scene.pdf" : "scene.svg");
  if (reader.pdf) {
    SoVectorizePDFAction action;
    action.getOutput()->coloredOutput = setting.colored;
    ASSERT_EQ(write(action, file, setting.configure), "");
    std::string qpdf = findProgram("qpdf");
    if (!qpdf.empty()) {
      CommandResult check = runCommand({qpdf, "--check", file});
      EXPECT_EQ(check.exitCode, 0) << check.output;
    }
  } else {
    SoVectorizeSVGAction action;
    action.getOutput()->coloredOutput = setting.colored;
    ASSERT_EQ(write(action, file, setting.configure), "");
    std::string xmllint = findProgram("xmllint");
    if (!xmllint.empty()) {
      CommandResult check = runCommand({xmllint, "--noout", file});
      EXPECT_EQ(check.exitCode, 0) << check.output;
      // A warning can leave the exit code at 0, so the output has to be empty as well.
      EXPECT_EQ(check.output, "");
    }
  }
  Pixmap picture;
  ASSERT_EQ(reader.render(program, file, dir, picture), "");
  ASSERT_GT(picture.width, 0) << "no picture";
  // The whole sheet, 120 mm a side.
  EXPECT_NEAR(picture.width, 120 * reader.pixelsPerMillimetre, 1.5);
  for (const Spot& spot : spots) {
    SbVec2f paper = setting.place(spot.x, spot.y);
    // The picture covers exactly the 120 mm sheet, so y is flipped in millimetres before scaling.
    // At 100 pixels an inch paper (35, 75) is column 137 and row 177, from 45 mm below the top.
    int x = static_cast<int>(paper[0] * reader.pixelsPerMillimetre);
    int y = static_cast<int>((120 - paper[1]) * reader.pixelsPerMillimetre);
    SbColor seen = picture.at(x, y);
    SbColor expected = setting.colour(spot.colour);
    EXPECT_TRUE(near(seen, expected, 0.02f))
        << "at " << spot.x << ", " << spot.y << ": " << seen[0] << " " << seen[1] << " "
        << seen[2];
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, DocumentScene, testing::ValuesIn(documentCases()),
                         [](const auto& info) {
                           return std::string(info.param.reader->name) + "_" +
                                  info.param.setting->name;
                         });

// Compression changes the bytes, never the picture: the plain PDF and SVG
// draw the same pixels as the compressed ones (the SVG as a .svgz file).
TEST(SceneReaders, CompressedAndPlainDocumentsDrawTheSamePixels) {
  struct Case {
    const char* program;
    bool pdf;
    std::string (*render)(const std::string&, const std::string&, TempDir&, Pixmap&);
  };
  const Case cases[] = {{"gs", true, ghostscriptPdf}, {"rsvg-convert", false, librsvgSvg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    std::string program = findProgram(c.program);
    // A missing program passes over its own format and leaves the other one tested.
    if (program.empty()) continue;
    Pixmap pictures[2];
    for (int compressed : {0, 1}) {
      TempDir dir;
      // A compressed PDF keeps its extension, as the compression is inside the file, while a
      // gzipped SVG is named .svgz.
      std::string file = dir.file(c.pdf ? "scene.pdf" : compressed ? "scene.svgz" : "scene.svg");
      if (c.pdf) {
        SoVectorizePDFAction action;
        action.getOutput()->compressedOutput = compressed;
        ASSERT_EQ(write(action, file), "");
      } else {
        SoVectorizeSVGAction action;
        action.getOutput()->compressedOutput = compressed;
        ASSERT_EQ(write(action, file), "");
        // rfind from position 0 can match only at the start. The check works both ways: the plain
        // file must not begin with the gzip bytes.
        EXPECT_EQ(readFile(file).rfind("\x1f\x8b", 0) == 0, compressed != 0) << "gzip";
      }
      ASSERT_EQ(c.render(program, file, dir, pictures[compressed]), "");
    }
    ASSERT_GT(pictures[0].width, 0);
    EXPECT_EQ(pictures[0].width, pictures[1].width);
    // Compared as a bool, so a difference does not print all the pixel data.
    EXPECT_TRUE(pictures[0].data == pictures[1].data);
  }
}

// hp2xx's own count of ignored commands is the verdict here, not its exit code. The search for FP,
// HP-GL's fill polygon command, makes sure that the plot has filled faces for it to read.
TEST(SceneReaders, Hp2xxDrawsThePlotWithoutIgnoringACommand) {
  std::string hp2xx = findProgram("hp2xx");
  if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
  TempDir dir;
  SoVectorizeHPGLAction action;
  ASSERT_EQ(write(action, dir.file("scene.hpgl")), "");
  std::string hpgl = readFile(dir.file("scene.hpgl"));
  EXPECT_NE(hpgl.find("FP"), std::string::npos);
  std::string png = dir.file("scene.png");
  CommandResult result = runCommand({hp2xx, "-m", "png", "-f", png, dir.file("scene.hpgl")});
  EXPECT_NE(result.output.find("HPGL command(s) ignored: 0\n"), std::string::npos) << result.output;
  EXPECT_GT(fileSize(png), 200) << result.output;
}

TEST(SceneReaders, LibreOfficeImportsTheFacesAndTheLineWithTheirColours) {
  std::string soffice = findProgram("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  TempDir dir;
  SoVectorizeCGMAction action;
  ASSERT_EQ(write(action, dir.file("scene.cgm")), "");
  // A profile of its own in the temporary directory keeps the run apart from the user's settings
  // and from a LibreOffice that is already open. The flat fodp format is plain XML, so the
  // expressions below can search it as text.
  CommandResult conversion =
      runCommand({soffice, "-env:UserInstallation=file://" + dir.file("profile"), "--headless",
                  "--convert-to", "fodp", "--outdir", dir.file("out"), dir.file("scene.cgm")});
  std::string fodp = readFile(dir.file("out/scene.fodp"));
  ASSERT_FALSE(fodp.empty()) << "no import; soffice said: " << conversion.output;
  // Sets, since many shapes may share a colour and only its presence matters.
  std::set<std::string> fills, strokes;
  std::regex fillColour("draw:fill-color=\"(#[0-9a-f]{6})\""),
      strokeColour("svg:stroke-color=\"(#[0-9a-f]{6})\"");
  for (std::sregex_iterator it(fodp.begin(), fodp.end(), fillColour), end; it != end; ++it)
    fills.insert((*it)[1]);
  for (std::sregex_iterator it(fodp.begin(), fodp.end(), strokeColour), end; it != end; ++it)
    strokes.insert((*it)[1]);
  for (const char* colour : {"#ff0000", "#0000ff", "#00ff00"})
    EXPECT_TRUE(fills.count(colour)) << colour;
  EXPECT_TRUE(strokes.count("#ffff00"));
  // The scene's three quads are six triangles. More polygons are accepted, fewer are not.
  std::regex polygon("<draw:polygon ");
  EXPECT_GE(std::distance(std::sregex_iterator(fodp.begin(), fodp.end(), polygon),
                          std::sregex_iterator()),
            6);
}

}  // namespace

// BlendReaders: the readers' command lines, the see-through page written through a PDF or SVG action, and a scene point found on the sheet at 100 dpi.
#include "BlendReaders.h"

#include "SceneTestSupport.h"

#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

#include <memory>

namespace vectorizetest {

// Draws one scene into a PDF or SVG file, has an outside program turn that file into pixels, and
// looks up the pixel under a scene point. A caller writes the page, takes an entry of this table,
// passes its program path to renderWith, and gives the resulting Pixmap to colourAt. The 100 dpi
// in each command line and in colourAt must stay equal, or the lookup lands on another pixel.
const std::vector<BlendReader>& blendReaders() {
  static const std::vector<BlendReader> readers = {
      {"Librsvg", "rsvg-convert", false,
       [](const std::string& p, const std::string& f, const std::string& out) {
         return std::vector<std::string>{p, "-d", "100", "-p", "100", "-o", out, f};
       },
       true},
      {"Poppler", "pdftoppm", true,
       [](const std::string& p, const std::string& f, const std::string& out) {
         // pdftoppm with -singlefile appends the extension itself, so the last four characters are
         // cut: picture.ppm is passed as picture, and the file lands where renderWith reads it.
         return std::vector<std::string>{p, "-r", "100", "-singlefile", f, out.substr(0, out.size() - 4)};
       },
       false},
      {"Ghostscript", "gs", true,
       [](const std::string& p, const std::string& f, const std::string& out) {
         return std::vector<std::string>{p,         "-q",           "-dSAFER",
                                         "-dBATCH", "-dNOPAUSE",    "-sDEVICE=ppmraw",
                                         "-r100",   "-sOutputFile=" + out, f};
       },
       false},
  };
  return readers;
}

std::string writeSeeThroughPage(bool pdf, const std::string& file,
                                const std::function<void(SoVectorizeAction&)>& draw) {
  std::unique_ptr<SoVectorizeAction> action;
  if (pdf)
    action = std::make_unique<SoVectorizePDFAction>();
  else
    action = std::make_unique<SoVectorizeSVGAction>();
  scenetest::setUpSquarePage(*action);
  action->setBackgroundColor(1, SbColor(1, 1, 1));
  SoVectorOutput* output = action->getVectorOutput();
  // When the file cannot be opened, draw is not called.
  if (!output->openOutputFile(file.c_str())) return output->getErrorMessage();
  draw(*action);
  output->closeOutputFile();
  return output->getErrorMessage();
}

Pixmap renderWith(const BlendReader& reader, const std::string& program, const std::string& file,
                  const TempDir& dir, std::string& failure) {
  const std::string picture = dir.file(reader.png ? "picture.png" : "picture.ppm");
  const CommandResult result = runCommand(reader.command(program, file, picture));
  if (result.exitCode != 0) {
    failure = result.output;
    return Pixmap();
  }
  return reader.png ? readPng(readFile(picture)) : readPpm(readFile(picture));
}

SbColor colourAt(const Pixmap& pixels, float x, float y) {
  // The sheet is 120 mm high: paper (x, y) mm is pixel (x, 120 - y) at 100 dpi.
  const SbVec2f p = scenetest::paperOf(x, y);
  // Rows count down from the top edge and the casts drop the fraction: paper (30, 100) mm gives
  // column 118 (from 118.1) and row 78 (from 78.7).
  return pixels.at(static_cast<int>(p[0] * 100 / 25.4f), static_cast<int>((120 - p[1]) * 100 / 25.4f));
}

}  // namespace vectorizetest

// BlendReaders: the programs that draw PDF and SVG pages with their alpha, a see-through page written for them, and the colour they show at a point of the scene.
#pragma once

#include "VectorizeTestSupport.h"

#include "scene/SbColor.h"
#include "vectorize/SoVectorizeAction.h"

#include <functional>
#include <string>
#include <vector>

namespace vectorizetest {

// A reader of a format that says alpha, rendering at 100 dpi.
struct BlendReader {
  const char* name;
  const char* program;
  bool pdf;  // else SVG
  std::vector<std::string> (*command)(const std::string& program, const std::string& file,
                                      const std::string& out);
  bool png;  // else a PPM
};

// Librsvg, Poppler and Ghostscript.
const std::vector<BlendReader>& blendReaders();

// Writes what draw gives a PDF or SVG action, on the square test page over
// a white background, to file; the output's error message, empty when none.
std::string writeSeeThroughPage(bool pdf, const std::string& file,
                                const std::function<void(SoVectorizeAction&)>& draw);

// The picture the reader makes of file in dir; empty (width 0), with the
// reader's output in failure, when it fails.
Pixmap renderWith(const BlendReader& reader, const std::string& program, const std::string& file,
                  const TempDir& dir, std::string& failure);

// The colour the picture of the square page shows at the scene's (x, y).
SbColor colourAt(const Pixmap& pixels, float x, float y);

}  // namespace vectorizetest

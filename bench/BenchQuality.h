// BenchQuality: what the vectorize benchmark measures of the drawings besides time: agreement, seams, degenerate primitives, pen colours.
#pragma once

#include "vectorize/VectorPipelineOptions.h"

#include <string>

namespace BenchQuality {

struct Settings {
  std::string outputDir;     // where the files are written
  bool keepPictures = false;  // also leave the pictures there, for a look
  VectorPipelineOptions options;
};

// Each prints one line per scene and size. agreement returns how many cases
// fall below 99.95 % (or failed); the others print only.

// The PostScript drawing, rendered by Ghostscript at 800, 3200 and 6400
// pixels along the page's side, against the z-buffer rendered at the same
// size, on the crossing and cyclic scene and the solids of 10k, 100k and 1M
// faces; beside it the PDF and the SVG (through librsvg's PDF of it), which
// count as failing too when they agree less than the PostScript by more
// than 0.01 points.
int agreement(const Settings& settings);
// Light seams under anti-aliasing, at 1, 4 and 16 times the 800-pixel
// picture (a window of 800 x 800 pixels in the middle), on the solids and
// the coloured solids of 10k faces, ours beside a depth-sort drawing of the
// same scene; and the pixels of the picture without anti-aliasing that agree
// with the z-buffer; and the light seams of the PDF of the scene.
void seams(const Settings& settings);
// Polygons of zero area and lines of zero length in each format's file (the
// PDF's content plain), for the solids of 10k, 100k and 1M faces.
void degenerates(const Settings& settings);
// The colours of HPGL's pens and of CGM's indexed colour table against the
// colours they stand for, on the coloured solids.
void penColours(const Settings& settings);

}  // namespace BenchQuality

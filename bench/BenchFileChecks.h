// BenchFileChecks: the polygons and lines a PostScript, HPGL, binary CGM, PDF or SVG file draws, read back to count the degenerate ones.
#pragma once

#include <string>

namespace BenchFileChecks {

// What a file draws, in its own units (1/100 mm for our PostScript, plotter
// units for HPGL, VDCs for CGM): a polygon of zero area draws nothing but
// readers complain of it (hp2xx logs "zero area polygon"), and a line of
// zero length is a dot where none was meant.
struct Degenerates {
  long polygons = 0, zeroAreaPolygons = 0;
  long lines = 0, zeroLengthLines = 0;
  std::string error;  // "" when the file was read to its end
};

Degenerates postScript(const std::string& content);
Degenerates hpgl(const std::string& content);
Degenerates binaryCgm(const std::string& content);
// A PDF page's content stream, uncompressed; an SVG document.
Degenerates pdfContent(const std::string& content);
Degenerates svg(const std::string& content);

}  // namespace BenchFileChecks

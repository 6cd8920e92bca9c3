// ReaderPictures: a file as its real reader draws it, as a picture of the whole sheet at a given resolution.
#pragma once

#include <QImage>

#include <string>

#include "ZBufferReference.h"

// Each reader draws the sheet of paperWidth x paperHeight mm, the file's
// drawing at its place on it, at dotsPerInch, into a picture of the size the
// preview has at that resolution (lround(mm * dpi / 25.4) pixels). They
// return "" or what went wrong; a reader that is not installed says
// "not installed".
namespace ReaderPictures {

std::string ghostscript(const std::string& psFile, double paperWidth, double paperHeight,
                        double dotsPerInch, BenchPicture& picture);
// hp2xx pads its picture of the window by its widest pen, rounded its own
// way: the picture is cut where its ink box's top-left corner meets the
// preview's (at most 8 pixels in).
std::string hp2xx(const std::string& hpglFile, double paperWidth, double paperHeight,
                  double dotsPerInch, const QImage& preview, BenchPicture& picture);
// LibreOffice scales an imported picture by a rule of its own (about 21 cm
// wide) onto a slide: its picture, exported as PDF and rendered by
// Ghostscript, is put back at the preview's scale and place by the box of
// the ink, which both pictures must show whole (a border gives it; the
// sheet must be wider than the 16:9 slide). profile: a folder for
// LibreOffice's user profile, one per process.
std::string libreOffice(const std::string& cgmFile, const std::string& profile,
                        const QImage& preview, BenchPicture& picture);

// Poppler's pdftoppm and librsvg's rsvg-convert, each at dotsPerInch and
// without anti-aliasing, as the other readers draw: pdftoppm is told so,
// rsvg-convert reads a copy of the file whose root asks for crisp edges
// (shape-rendering), the drawing untouched. A picture a pixel off the
// preview's size by their rounding is cut or padded with white.
std::string pdftoppm(const std::string& pdfFile, double paperWidth, double paperHeight,
                     double dotsPerInch, BenchPicture& picture);
std::string rsvg(const std::string& svgFile, double paperWidth, double paperHeight,
                 double dotsPerInch, BenchPicture& picture);

BenchPicture fromImage(const QImage& image);
QImage toImage(const BenchPicture& picture);

}  // namespace ReaderPictures

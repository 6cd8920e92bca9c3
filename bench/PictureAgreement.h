// PictureAgreement: Ghostscript's rendering of a file and its agreement with a reference picture.
#pragma once

#include "ZBufferReference.h"

#include <string>

namespace PictureAgreement {

// Renders the EPS file into a picture of its bounding box at the resolution
// given (dots per inch); "" or an error. centres: with Ghostscript's fill
// adjustment 0, so that a pixel is filled when the polygon covers its
// centre, as a z-buffer samples it, instead of Adobe's any-part-of-pixel
// rule that Ghostscript follows by default.
std::string renderEps(const std::string& path, int dpi, BenchPicture& picture,
                      bool centres = false);

// How Ghostscript renders a file: its resolution, the centre rule as above,
// anti-aliasing (-dGraphicsAlphaBits=4, as PDF viewers draw), and a window
// of the page (points from the paper's corner) instead of the bounding box
// when width and height are given. A window sampled at the centres lies
// 1/256 of a pixel off, so that no centre falls exactly on a side.
struct Rendering {
  int dpi = 100;
  bool centres = false;
  bool antialias = false;
  double left = 0, bottom = 0, width = 0, height = 0;
};
std::string render(const std::string& path, const Rendering& rendering, BenchPicture& picture);

// Every factor-th pixel from the centre of each factor x factor block: a
// picture rendered at factor times the resolution, sampled at the pixel
// centres of the lower one, as a z-buffer samples them.
BenchPicture sampleCentres(const BenchPicture& fine, int factor);

// The centre-sampled picture with its hairline cracks filled: Ghostscript's
// centre rule leaves a pixel unpainted when its centre lies on the side two
// polygons share, so a white pixel between two painted ones (left and
// right, or above and below) takes the colour of the default rendering,
// which paints every pixel a polygon touches.
BenchPicture fillCracks(const BenchPicture& centres, const BenchPicture& touched);

struct Result {
  long covered = 0;  // pixels not white in either picture
  long agreeing = 0;
  double percent() const { return covered ? 100.0 * agreeing / covered : 100.0; }
};

// How a covered pixel agrees with the other picture, looking at the other's
// pixels within one pixel (its 3 x 3 neighbourhood), each channel within
// tolerance levels:
//   EXACT: the same colour is found there;
//   SPAN: the colour lies within the span of the colours found there (white
//         only matches white): at a colour edge, where a pixel holds parts of
//         several faces, a colour between its neighbours' counts, as one
//         pixel of tolerance at colour edges.
// A pixel agrees when both pictures' colours there pass.
enum Rule { EXACT, SPAN };
Result compare(const BenchPicture& drawn, const BenchPicture& reference, Rule rule,
               int tolerance = 2);
// The reference in grey, with the covered pixels that disagree in red.
BenchPicture difference(const BenchPicture& drawn, const BenchPicture& reference, Rule rule,
                        int tolerance = 2);
bool writePpm(const std::string& path, const BenchPicture& picture);

// Light seams of an anti-aliased picture: pixels inside the reference's
// faces (no white within one pixel) that are lighter, by more than
// threshold levels of luminance, than every reference pixel within one
// pixel. Anti-aliasing mixes the colours that meet in a pixel, so a pixel
// lighter than all of them shows the paper through a seam between polygons.
long lightSeams(const BenchPicture& antialiased, const BenchPicture& reference,
                int threshold = 12);

}  // namespace PictureAgreement

// PictureAgreement: gs to PPM, the PPM reader and the neighbourhood comparison.
#include "PictureAgreement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace PictureAgreement {

// Has Ghostscript render a file to a PPM, reads that into a picture, and compares pictures pixel
// by pixel, forgiving a shift of one pixel. renderEps passes its arguments on to render, which
// does the work. Exact white stands for bare paper, so coverage, cracks and seams all hang on it.
// compare and difference share one test, agrees, so with equal arguments the red pixels of one are
// those the other counts as covered but not agreeing. Pictures of unequal size are compared over
// the part they share from the first row and column.
std::string renderEps(const std::string& path, int dpi, BenchPicture& picture, bool centres) {
  Rendering rendering;
  rendering.dpi = dpi;
  rendering.centres = centres;
  return render(path, rendering, picture);
}

// Returns an empty string on success and a message otherwise. Use the picture only on success,
// since a short file is noticed after the size is set. The PPM is written beside the input and
// removed once read.
std::string render(const std::string& path, const Rendering& rendering, BenchPicture& picture) {
  std::string ppm = path + ".ppm";
  std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r" +
                        std::to_string(rendering.dpi) + " -sOutputFile='" + ppm + "'";
  if (rendering.antialias) command += " -dGraphicsAlphaBits=4";
  std::string setup;
  if (rendering.width > 0 && rendering.height > 0) {
    // Points are 1/72 inch, so a window 576 points wide at 100 dpi is 800 pixels; rounding keeps a
    // product just under a whole number from losing a pixel.
    long width = std::lround(rendering.width * rendering.dpi / 72);
    long height = std::lround(rendering.height * rendering.dpi / 72);
    command += " -dFIXEDMEDIA -g" + std::to_string(width) + "x" + std::to_string(height);
    // Sampled at the centres, the page moves by 1/256 of a pixel, so that no
    // centre lies exactly on a side two polygons share (Ghostscript's centre
    // rule gives such a centre to neither, and what lies under them shows).
    double shift = rendering.centres ? 72.0 / rendering.dpi / 256 : 0;
    setup += "<</Install{" + std::to_string(shift - rendering.left) + " " +
             std::to_string(shift - rendering.bottom) + " translate}>> setpagedevice ";
  } else {
    command += " -dEPSCrop";
  }
  if (rendering.centres) setup += "0 0 .setfilladjust2";
  // -f ends the PostScript given by -c, so that the path after it is taken as a file again.
  if (!setup.empty()) command += " -c '" + setup + "' -f";
  command += " '" + path + "'";
  if (std::system(command.c_str()) != 0) return "gs failed: " + command;
  std::ifstream in(ppm, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  std::string data = content.str();
  std::remove(ppm.c_str());
  std::size_t at = 0;
  // Returns the next header word, skipping white space and # comments, or an empty string at the
  // end of the data.
  auto token = [&] {
    for (;;) {
      while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
      if (at >= data.size() || data[at] != '#') break;
      while (at < data.size() && data[at] != '\n') ++at;
    }
    std::size_t start = at;
    while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    return data.substr(start, at - start);
  };
  if (token() != "P6") return "not a PPM picture";
  picture.width = std::stoi(token());
  picture.height = std::stoi(token());
  token();
  // One white-space byte parts the header from the pixels. Skipping more would eat pixel bytes
  // that happen to equal a space or a newline.
  ++at;
  std::size_t bytes = static_cast<std::size_t>(picture.width) * picture.height * 3;
  if (data.size() < at + bytes) return "PPM picture cut short";
  picture.rgb.assign(data.begin() + at, data.begin() + at + bytes);
  return "";
}

BenchPicture sampleCentres(const BenchPicture& fine, int factor) {
  BenchPicture out;
  out.width = fine.width / factor;
  out.height = fine.height / factor;
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // With factor 4, pixel 0 reads fine pixel 2 and pixel 1 reads 6. Columns and rows left over
      // by the division are dropped.
      const std::uint8_t* from = fine.at(x * factor + factor / 2, y * factor + factor / 2);
      std::uint8_t* to = &out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3];
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
  return out;
}

BenchPicture fillCracks(const BenchPicture& centres, const BenchPicture& touched) {
  BenchPicture out = centres;
  auto isWhite = [&](int x, int y) {
    // Outside the picture counts as white, so a pixel at the border is not bounded on that side.
    if (x < 0 || y < 0 || x >= centres.width || y >= centres.height) return true;
    const std::uint8_t* p = centres.at(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  };
  for (int y = 0; y < centres.height && y < touched.height; ++y)
    for (int x = 0; x < centres.width && x < touched.width; ++x) {
      if (!isWhite(x, y)) continue;
      // The tests read centres while the result goes into out, so a filled pixel never helps to
      // fill its neighbour, and a gap at least two pixels wide both ways stays.
      bool across = !isWhite(x - 1, y) && !isWhite(x + 1, y);
      bool along = !isWhite(x, y - 1) && !isWhite(x, y + 1);
      if (!across && !along) continue;
      std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3];
      const std::uint8_t* q = touched.at(x, y);
      p[0] = q[0], p[1] = q[1], p[2] = q[2];
    }
  return out;
}

namespace {

bool white(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

bool same(const std::uint8_t* p, const std::uint8_t* q, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - q[i]) > tolerance) return false;
  return true;
}

bool foundNear(const std::uint8_t* colour, const BenchPicture& other, int x, int y,
               int tolerance) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= other.width || py >= other.height) continue;
      if (same(colour, other.at(px, py), tolerance)) return true;
    }
  return false;
}

bool withinSpan(const std::uint8_t* colour, const BenchPicture& other, int x, int y,
                int tolerance) {
  if (white(colour)) return foundNear(colour, other, x, y, 0);
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  bool any = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= other.width || py >= other.height) continue;
      const std::uint8_t* c = other.at(px, py);
      // White is left out of the span, or paper beside a face would let lighter colours pass. With
      // painted neighbours at 100 and 140 and tolerance 2, 142 passes and 143 does not.
      if (white(c)) continue;
      any = true;
      for (int i = 0; i < 3; ++i) {
        low[i] = std::min(low[i], static_cast<int>(c[i]));
        high[i] = std::max(high[i], static_cast<int>(c[i]));
      }
    }
  if (!any) return false;
  for (int i = 0; i < 3; ++i)
    if (colour[i] < low[i] - tolerance || colour[i] > high[i] + tolerance) return false;
  return true;
}

// Both directions are needed: where a thin line is missing from the drawing, the drawing's white
// is found beside the line in the reference, and it is the line's colour, sought in the drawing,
// that shows the loss.
bool agrees(const BenchPicture& drawn, const BenchPicture& reference, int x, int y, Rule rule,
            int tolerance) {
  if (rule == SPAN)
    return withinSpan(drawn.at(x, y), reference, x, y, tolerance) &&
           withinSpan(reference.at(x, y), drawn, x, y, tolerance);
  return foundNear(drawn.at(x, y), reference, x, y, tolerance) &&
         foundNear(reference.at(x, y), drawn, x, y, tolerance);
}

}  // namespace

BenchPicture difference(const BenchPicture& drawn, const BenchPicture& reference, Rule rule,
                        int tolerance) {
  BenchPicture out = reference;
  for (int y = 0; y < std::min(drawn.height, reference.height); ++y)
    for (int x = 0; x < std::min(drawn.width, reference.width); ++x) {
      std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3];
      bool covered = !white(drawn.at(x, y)) || !white(reference.at(x, y));
      if (covered && !agrees(drawn, reference, x, y, rule, tolerance)) {
        p[0] = 255, p[1] = 0, p[2] = 0;
      } else {
        // Maps black to 128 and white to 255, so the reference stays pale behind the red.
        std::uint8_t grey = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 6 + 128);
        p[0] = p[1] = p[2] = grey;
      }
    }
  return out;
}

bool writePpm(const std::string& path, const BenchPicture& picture) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<bool>(out);
}

Result compare(const BenchPicture& drawn, const BenchPicture& reference, Rule rule,
               int tolerance) {
  Result result;
  int width = std::min(drawn.width, reference.width);
  int height = std::min(drawn.height, reference.height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* d = drawn.at(x, y);
      // Paper that is white in both is not counted, or a large empty margin would raise the
      // percentage.
      if (white(d) && white(reference.at(x, y))) continue;
      ++result.covered;
      if (agrees(drawn, reference, x, y, rule, tolerance)) ++result.agreeing;
    }
  return result;
}

long lightSeams(const BenchPicture& antialiased, const BenchPicture& reference, int threshold) {
  // The weights add up to 1000, so the result stays within 0 to 255.
  auto luminance = [](const std::uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; };
  long seams = 0;
  int width = std::min(antialiased.width, reference.width);
  int height = std::min(antialiased.height, reference.height);
  // The outermost pixels are skipped so that the 3 x 3 reads below stay inside the picture.
  for (int y = 1; y + 1 < height; ++y)
    for (int x = 1; x + 1 < width; ++x) {
      int lightest = 0;
      bool inside = true;
      for (int dy = -1; dy <= 1 && inside; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const std::uint8_t* r = reference.at(x + dx, y + dy);
          if (white(r)) {
            inside = false;
            break;
          }
          lightest = std::max(lightest, luminance(r));
        }
      // With lightest 120 and threshold 12, a luminance of 133 counts and 132 does not.
      if (inside && luminance(antialiased.at(x, y)) > lightest + threshold) ++seams;
    }
  return seams;
}

}  // namespace PictureAgreement

// BenchQuality: the drawings written, rendered and read back, and the lines of figures printed from them.
#include "BenchQuality.h"

#include "BenchActions.h"
#include "BenchDepthSort.h"
#include "BenchFileChecks.h"
#include "BenchPenColours.h"
#include "BenchScenes.h"
#include "PictureAgreement.h"
#include "ZBufferReference.h"

#include "vectorize/CGMWriter.h"
#include "vectorize/HPGLWriter.h"
#include "vectorize/SoCGMVectorOutput.h"
#include "vectorize/SoHPGLVectorOutput.h"
#include "vectorize/SoVectorizePDFAction.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace BenchQuality {

namespace {

using BenchActions::Format;

// Small scenes whose faces cross and overlap in a cycle, for the agreement.
VectorScene crossingScene() {
  VectorScene scene = BenchScenes::solids(0);
  scene.triangles.clear();
  for (int i = 0; i < 3; ++i) {
    double angle = i * 2 * M_PI / 3;
    auto at = [&](double along, double across, double z) {
      double x = along, y = across - 0.4;
      return SbVec3f(static_cast<float>(x * std::cos(angle) - y * std::sin(angle)),
                     static_cast<float>(z), static_cast<float>(x * std::sin(angle) + y * std::cos(angle)));
    };
    const SbColor colours[3] = {SbColor(0.9f, 0.2f, 0.2f), SbColor(0.2f, 0.8f, 0.3f),
                                SbColor(0.2f, 0.3f, 0.9f)};
    VectorScene::Triangle a, b;
    a.points[0] = at(-1, -0.15, 0.5), a.points[1] = at(1, -0.15, -0.5), a.points[2] = at(1, 0.15, -0.5);
    b.points[0] = at(-1, -0.15, 0.5), b.points[1] = at(1, 0.15, -0.5), b.points[2] = at(-1, 0.15, 0.5);
    a.color = b.color = colours[i];
    scene.triangles.push_back(a);
    scene.triangles.push_back(b);
  }
  // Two big triangles through each other and through the bars.
  VectorScene::Triangle p, q;
  p.points[0] = SbVec3f(-1, -0.6f, -1), p.points[1] = SbVec3f(1, 0.6f, -1), p.points[2] = SbVec3f(0, 0, 1.2f);
  q.points[0] = SbVec3f(-1, 0.6f, 1), q.points[1] = SbVec3f(1, -0.6f, 1), q.points[2] = SbVec3f(0.2f, 0.1f, -1.2f);
  p.color = SbColor(0.9f, 0.8f, 0.2f);
  q.color = SbColor(0.6f, 0.3f, 0.8f);
  scene.triangles.push_back(p);
  scene.triangles.push_back(q);
  return scene;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A square window of the page, 1/zoom of the drawing area's side, around
// its middle, and the same part of the view for the z-buffer.
PictureAgreement::Rendering windowOf(int zoom, bool antialias) {
  PictureAgreement::Rendering r;
  r.dpi = 100 * zoom;
  r.antialias = antialias;
  double side = BenchActions::areaSize / zoom;
  r.left = r.bottom = BenchActions::areaLeft + (BenchActions::areaSize - side) / 2;
  r.width = r.height = side;
  return r;
}

ZBufferReference::Window viewWindowOf(int zoom) {
  ZBufferReference::Window w;
  w.left = w.bottom = 0.5 - 0.5 / zoom;
  w.right = w.top = 0.5 + 0.5 / zoom;
  return w;
}

// The agreement measure: Ghostscript's centre rule with its hairline cracks
// filled from its default rendering (see agreement below).
std::string measuredPicture(const std::string& path, PictureAgreement::Rendering rendering,
                            BenchPicture& measured) {
  BenchPicture touched, centres;
  rendering.centres = false;
  std::string error = PictureAgreement::render(path, rendering, touched);
  rendering.centres = true;
  if (error.empty()) error = PictureAgreement::render(path, rendering, centres);
  if (error.empty()) measured = PictureAgreement::fillCracks(centres, touched);
  return error;
}

}  // namespace

int agreement(const Settings& settings) {
  struct Case {
    const char* name;
    VectorScene scene;
  };
  std::vector<Case> cases;
  cases.push_back({"crossing and cyclic", crossingScene()});
  for (int size : {10000, 100000, 1000000})
    cases.push_back({nullptr, BenchScenes::solids(size)});
  // The same solids one-sided, as a glTF without a double-sided material
  // gives them: their backs are culled, and the picture must not change.
  for (int size : {100000, 1000000}) {
    VectorScene scene = BenchScenes::solids(size);
    for (VectorScene::Triangle& t : scene.triangles) t.facing = VectorScene::Triangle::FRONT_COUNTERCLOCKWISE;
    cases.push_back({"one-sided", std::move(scene)});
  }
  int failures = 0;
  for (Case& c : cases) {
    const std::string triangles = std::to_string(c.scene.triangles.size()) + " triangles";
    std::string name = !c.name ? triangles : c.name == std::string("one-sided") ? triangles + ", one-sided" : c.name;
    std::unique_ptr<SoVectorizeAction> action = BenchActions::make(BenchActions::PS, settings.options);
    std::string path = settings.outputDir + "/agreement.ps";
    std::string error = BenchActions::write(*action, c.scene, path);
    // The PDF and the SVG of the same scene, measured as the PostScript is:
    // Ghostscript renders the PDF's sheet, and the PDF that librsvg makes of
    // the SVG, in the window of the drawing area.
    std::string pdf = settings.outputDir + "/agreement.pdf";
    std::string svg = settings.outputDir + "/agreement.svg", svgPdf = svg + ".pdf";
    std::string documentError =
        BenchActions::write(*BenchActions::make(BenchActions::PDF, settings.options), c.scene, pdf);
    if (documentError.empty())
      documentError = BenchActions::write(
          *BenchActions::make(BenchActions::SVG, settings.options), c.scene, svg);
    const std::string convert = "rsvg-convert -f pdf -o '" + svgPdf + "' '" + svg + "'";
    if (documentError.empty() && std::system(convert.c_str()) != 0)
      documentError = "rsvg-convert failed: " + convert;
    for (int pixels : {800, 3200, 6400}) {
      PictureAgreement::Rendering rendering;
      rendering.dpi = pixels / 8;
      rendering.left = rendering.bottom = BenchActions::areaLeft;
      rendering.width = rendering.height = BenchActions::areaSize;
      BenchPicture measured, reference;
      if (error.empty()) error = measuredPicture(path, rendering, measured);
      if (error.empty()) error = ZBufferReference::render(c.scene, pixels, reference);
      if (!error.empty()) {
        std::printf("agreement %-22s %s\n", name.c_str(), error.c_str());
        ++failures;
        break;
      }
      // Ghostscript fills every pixel a polygon touches (Adobe's rule), OpenGL
      // those whose centre it covers: where a pixel holds several faces (at
      // silhouettes, and everywhere in a fine mesh) the last painted of those
      // that touch it wins, not the one at its centre. Ghostscript samples
      // centres with its fill adjustment at 0, but then leaves hairline
      // cracks where a centre lies on a side two polygons share; those pixels
      // take the default rendering's colour. That picture is the measure; at
      // 800 pixels the others are printed beside it: the centre-sampled one
      // with its cracks, one sampled at the centres from 500 dpi (the middle
      // of five pixels spans 0.4 .. 0.6 of a coarse one), and Ghostscript as
      // it is.
      using PictureAgreement::compare;
      const PictureAgreement::Rule span = PictureAgreement::SPAN, exact = PictureAgreement::EXACT;
      PictureAgreement::Result result = compare(measured, reference, span);
      std::printf("agreement %-22s at %4d px: %ld of %ld covered pixels, %.4f %% (same colour "
                  "within a pixel %.4f %%)",
                  name.c_str(), pixels, result.agreeing, result.covered, result.percent(),
                  compare(measured, reference, exact).percent());
      if (pixels == 800) {
        BenchPicture drawn, fine, sampled;
        error = PictureAgreement::renderEps(path, 100, drawn);
        if (error.empty()) error = PictureAgreement::renderEps(path, 500, fine);
        if (error.empty()) error = PictureAgreement::renderEps(path, 100, sampled, true);
        if (error.empty())
          std::printf("; with cracks %.4f %%; from 500 dpi %.4f %%; as rendered %.4f %% (%.4f %%)",
                      compare(sampled, reference, span).percent(),
                      compare(PictureAgreement::sampleCentres(fine, 5), reference, span).percent(),
                      compare(drawn, reference, span).percent(),
                      compare(drawn, reference, exact).percent());
      }
      std::printf("\n");
      std::fflush(stdout);
      if (settings.keepPictures) {
        // The two pictures and the pixels that disagree (red), for a look.
        std::string stem = settings.outputDir + "/agreement-" +
                           std::to_string(c.scene.triangles.size()) + "-" + std::to_string(pixels);
        PictureAgreement::writePpm(stem + "-drawn.ppm", measured);
        PictureAgreement::writePpm(stem + "-reference.ppm", reference);
        PictureAgreement::writePpm(stem + "-difference.ppm",
                                   PictureAgreement::difference(measured, reference, span));
      }
      if (result.percent() < 99.95) ++failures;

      // The documents agree as well as the PostScript does, within 0.01 points.
      PictureAgreement::Rendering window = rendering;
      window.left = window.bottom = BenchActions::areaLeft;
      window.width = window.height = BenchActions::areaSize;
      for (const auto& [format, file] : {std::pair<const char*, std::string>{"pdf", pdf},
                                         std::pair<const char*, std::string>{"svg", svgPdf}}) {
        BenchPicture document;
        if (documentError.empty()) documentError = measuredPicture(file, window, document);
        if (!documentError.empty()) {
          std::printf("agreement %-22s %s: %s\n", name.c_str(), format, documentError.c_str());
          ++failures;
          break;
        }
        PictureAgreement::Result d = compare(document, reference, span);
        double behind = result.percent() - d.percent();
        std::printf("agreement %-22s %s at %4d px: %ld of %ld covered pixels, %.4f %%, %+.4f points "
                    "from PostScript\n",
                    name.c_str(), format, pixels, d.agreeing, d.covered, d.percent(),
                    d.percent() - result.percent());
        std::fflush(stdout);
        if (d.percent() < 99.95 || behind > 0.01) ++failures;
      }
    }
  }
  return failures;
}

void seams(const Settings& settings) {
  struct Case {
    const char* name;
    VectorScene scene;
  };
  Case cases[] = {{"solids", BenchScenes::solids(10000)},
                  {"coloured", BenchScenes::colouredSolids(10000)}};
  for (Case& c : cases) {
    std::unique_ptr<SoVectorizeAction> action = BenchActions::make(BenchActions::PS, settings.options);
    std::string ours = settings.outputDir + "/seams-" + c.name + ".ps";
    std::string sorted = settings.outputDir + "/seams-" + c.name + "-depth-sort.ps";
    // The PDF of the same scene, whose faces go in another order than they
    // are painted: the seams it shows, drawn by Ghostscript the same way.
    std::string pdf = settings.outputDir + "/seams-" + c.name + ".pdf";
    std::string error = BenchActions::write(*action, c.scene, ours);
    if (error.empty()) error = BenchDepthSort::write(action->getPage(), c.scene, sorted);
    if (error.empty())
      error = BenchActions::write(*BenchActions::make(BenchActions::PDF, settings.options),
                                  c.scene, pdf);
    for (int zoom : {1, 4, 16}) {
      BenchPicture reference, oursSmooth, sortedSmooth, oursMeasured, sortedMeasured, pdfSmooth;
      if (error.empty())
        error = ZBufferReference::render(c.scene, 800, viewWindowOf(zoom), reference);
      if (error.empty()) error = PictureAgreement::render(ours, windowOf(zoom, true), oursSmooth);
      if (error.empty()) error = PictureAgreement::render(sorted, windowOf(zoom, true), sortedSmooth);
      if (error.empty()) error = PictureAgreement::render(pdf, windowOf(zoom, true), pdfSmooth);
      if (error.empty()) error = measuredPicture(ours, windowOf(zoom, false), oursMeasured);
      if (error.empty()) error = measuredPicture(sorted, windowOf(zoom, false), sortedMeasured);
      if (!error.empty()) {
        std::printf("seams %s: %s\n", c.name, error.c_str());
        break;
      }
      PictureAgreement::Result agreeing =
          PictureAgreement::compare(oursMeasured, reference, PictureAgreement::SPAN);
      PictureAgreement::Result sortedAgreeing =
          PictureAgreement::compare(sortedMeasured, reference, PictureAgreement::SPAN);
      std::printf("seams %-9s 10k at %2dx: %6ld light seam pixels (depth sort %6ld); without "
                  "anti-aliasing %ld of %ld pixels agree, %.4f %% (depth sort %.4f %%); the "
                  "pdf %ld light seam pixels\n",
                  c.name, zoom, PictureAgreement::lightSeams(oursSmooth, reference),
                  PictureAgreement::lightSeams(sortedSmooth, reference), agreeing.agreeing,
                  agreeing.covered, agreeing.percent(), sortedAgreeing.percent(),
                  PictureAgreement::lightSeams(pdfSmooth, reference));
      std::fflush(stdout);
      if (settings.keepPictures) {
        std::string stem = settings.outputDir + "/seams-" + c.name + "-" + std::to_string(zoom);
        PictureAgreement::writePpm(stem + "x.ppm", oursSmooth);
        PictureAgreement::writePpm(stem + "x-depth-sort.ppm", sortedSmooth);
        PictureAgreement::writePpm(stem + "x-reference.ppm", reference);
        PictureAgreement::writePpm(stem + "x-difference.ppm",
                                   PictureAgreement::difference(oursMeasured, reference, PictureAgreement::SPAN));
      }
    }
  }
}

void degenerates(const Settings& settings) {
  for (int size : {10000, 100000, 1000000}) {
    VectorScene scene = BenchScenes::solids(size);
    for (Format format : {BenchActions::PS, BenchActions::CGM, BenchActions::HPGL,
                          BenchActions::PDF, BenchActions::SVG}) {
      std::unique_ptr<SoVectorizeAction> action = BenchActions::make(format, settings.options);
      // The PDF's content stream plain, to be read here.
      if (auto* pdf = dynamic_cast<SoVectorizePDFAction*>(action.get()))
        pdf->getOutput()->compressedOutput = 0;
      std::string path = settings.outputDir + "/degenerates." + BenchActions::extension(format);
      std::string error = BenchActions::write(*action, scene, path);
      BenchFileChecks::Degenerates d;
      if (error.empty()) {
        std::string content = readFile(path);
        switch (format) {
          case BenchActions::PS: d = BenchFileChecks::postScript(content); break;
          case BenchActions::CGM: d = BenchFileChecks::binaryCgm(content); break;
          case BenchActions::HPGL: d = BenchFileChecks::hpgl(content); break;
          case BenchActions::PDF: {
            std::size_t begin = content.find("stream\n"), end = content.find("\nendstream");
            d = begin < end && end != std::string::npos
                    ? BenchFileChecks::pdfContent(content.substr(begin + 7, end - begin - 7))
                    : BenchFileChecks::Degenerates{0, 0, 0, 0, "no content stream"};
            break;
          }
          case BenchActions::SVG: d = BenchFileChecks::svg(content); break;
        }
        error = d.error;
      }
      if (!error.empty()) {
        std::printf("degenerates %7d %-4s %s\n", size, BenchActions::extension(format), error.c_str());
        continue;
      }
      std::printf("degenerates %7d %-4s %8ld polygons, %6ld of zero area; %8ld lines, %6ld of "
                  "zero length\n",
                  size, BenchActions::extension(format), d.polygons, d.zeroAreaPolygons, d.lines,
                  d.zeroLengthLines);
      std::fflush(stdout);
    }
  }
}

void penColours(const Settings& settings) {
  SoHPGLVectorOutput hpglOutput;
  SoCGMVectorOutput cgmOutput;
  struct Writer {
    const char* name;
    unsigned capabilities;
  };
  const Writer writers[] = {{"hpgl", HPGLWriter(hpglOutput).getCapabilities()},
                            {"cgm", CGMWriter(cgmOutput, true, 3, true).getCapabilities()}};
  for (int size : {10000, 100000}) {
    VectorScene scene = BenchScenes::colouredSolids(size);
    for (const Writer& writer : writers) {
      std::unique_ptr<SoVectorizeAction> action = BenchActions::make(BenchActions::HPGL, settings.options);
      BenchPenColours::Result r =
          BenchPenColours::measure(action->getPage(), scene, writer.capabilities, settings.options);
      std::printf("pen colours coloured %6d %-4s %6ld colours drawn; 255 pens: mean error %.1f "
                  "levels, %.2f %% of the area more than 40 off, %.1f %% of the green area drawn green\n",
                  size, writer.name, r.colours, r.meanError, 100 * r.farShare, 100 * r.greenShare);
      std::fflush(stdout);
    }
  }
}

}  // namespace BenchQuality

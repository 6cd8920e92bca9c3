// HPGLWriter: the HP-GL/2 writer, for pen plotters.
#pragma once

#include "scene/SbColor.h"
#include "vectorize/VectorStateCache.h"
#include "vectorize/VectorWriter.h"

#include <string>
#include <vector>

class SoVectorOutput;

// How it encodes: the file starts with IN (initialise) and FT1 (solid fill);
// coordinates are absolute plotter units of 0.025 mm (40 per mm) from the
// paper's bottom-left corner. Pens: with a pen table, pen i of the table is
// plotter pen i; without one, each distinct colour gets a pen of its own, in
// the order the colours first appear (up to 255; later colours take the
// nearest pen). NP declares the number of pens, PC each pen's colour and PW
// its width in mm, all at the top of the file; a line of another width
// changes its pen's width with PW where it is drawn. SP picks a pen, always
// after PU so the new pen leaves no dot. Polygons are filled in polygon mode
// (PM0 ... PM2 FP); a closed line is a polygon edged with EP, so it is joined
// at its start; LA sends the line ends, joins and miter limit, all of which
// HP-GL/2 has natively. The body is kept in memory until the end, because the
// pen declarations must come first. A plotter cannot paint over, so the
// writer does not claim OVERPAINT: the pipeline sends only what is visible,
// fills that do not overlap and the visible sides of faces as lines.
class HPGLWriter : public VectorWriter {
public:
  explicit HPGLWriter(SoVectorOutput& output);

  unsigned getCapabilities() const override;
  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

private:
  struct Pen {
    int red, green, blue;  // 0..255
    double declaredWidth;  // mm, the width declared at the top of the file
    double width;          // mm, the width in force at the end of the body so far
    bool widthKnown;
  };

  int penFor(const SbColor& color, int tablePen);
  void selectPen(int pen);
  void addPolygon(const std::vector<SbVec2f>& points);
  void addPoint(const SbVec2f& point);

  SoVectorOutput& output;
  std::vector<Pen> pens;  // plotter pen i is pens[i - 1]
  bool fromTable = false;
  std::string body;
  // The state last sent on this page.
  struct Sent {
    VectorStateCache<int> pen;
    VectorStateCache<int> cap, join;  // LA's codes
    VectorStateCache<double> miterLimit;
  } sent;
};

// HPGLWriter: the HP-GL/2 writer, for pen plotters.
#pragma once

#include "vectorize/VectorGrid.h"
#include "vectorize/VectorStateCache.h"
#include "vectorize/VectorWriter.h"

#include <string>
#include <vector>

class SoVectorOutput;

// How it encodes: the file starts with IN (initialise) and FT1 (solid fill);
// coordinates are absolute plotter units of 0.025 mm (40 per mm) from the
// paper's bottom-left corner; a polygon whose corners round to no area,
// and a line whose points round onto one point (unless it was a dot to
// begin with), are left out (VectorGrid). The pens are those the pipeline
// chose (VectorPenChoice) and beginPage names: the pen table's, numbered as
// in the table, or a palette of the drawing's colours. The writer addresses pens 1
// to 255, as far as readers go (hp2xx takes no pen above 255). NP n makes
// pens 0 to n - 1, pen 0 being the paper's white, so NP declares one more
// than the pens; PC gives each pen's colour and PW its width in mm, all at
// the top of the file. A line of another width than its pen's in force
// changes the pen's width with PW where it is drawn. SP picks a pen, always
// after PU so the new pen leaves no dot. Polygons are filled in polygon mode
// (PM0 ... PM2 FP); a closed line is a polygon edged with EP, so it is joined
// at its start; LA sends the line ends, joins and miter limit, all of which
// HP-GL/2 has natively. A plotter cannot paint over, so the writer does not
// claim OVERPAINT: the pipeline sends only what is visible, fills that do not
// overlap and the visible sides of faces as lines.
//
// With the polyline encoding, open lines and the corners of fills go in PE
// (HpglPolylineEncoding): a line as relative moves after a pen-up move to its
// start, consecutive lines of one pen and width in one PE, each starting with
// a pen-up move from where the one before ended; a fill as PE with a pen-up
// move to its first corner, then PM0, PE with the other corners as relative
// moves, PM2 and FP. Hidden lines, when dashed, go between LT2 (a dash half
// the pattern) and LT (solid).
class HPGLWriter : public VectorWriter {
public:
  // polylineEncoding: open lines and fills in PE.
  explicit HPGLWriter(SoVectorOutput& output, bool polylineEncoding = false);

  unsigned getCapabilities() const override;
  int getPenCount() const override { return 255; }
  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

private:
  void selectPen(int pen);
  static VectorGridPoint toGrid(const SbVec2f& point);
  void addPolygon(const std::vector<VectorGridPoint>& points);
  void addPoint(const VectorGridPoint& point);
  void flushIfLarge();
  // Ends a PE of lines that is under way.
  void endEncoded();
  void encodedLine(const std::vector<VectorGridPoint>& points);
  void encodedFill(const std::vector<VectorGridPoint>& points);

  bool polylineEncoding;
  // A PE of lines is under way, the pen at encodedAt.
  bool encoding = false;
  VectorGridPoint encodedAt{0, 0};
  std::size_t encodedStart = 0;  // where in buffer the PE under way began
  SoVectorOutput& output;
  std::string buffer;
  std::vector<VectorGridPoint> grid;  // the primitive being written, in plotter units
  // The state last sent on this page.
  struct Sent {
    VectorStateCache<int> pen;
    // By pen number, the width in force, in mm as written (to 1/1000).
    std::vector<VectorStateCache<double>> penWidths;
    VectorStateCache<int> cap, join;  // LA's codes
    VectorStateCache<double> miterLimit;
    VectorStateCache<long long> dashPattern;  // LT2's pattern length in 1/1000 mm, 0 for solid
  } sent;
};

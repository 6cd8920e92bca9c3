// PSWriter: the PostScript writer, one page of DSC PostScript that is also a valid EPS file.
#pragma once

#include "vectorize/VectorGrid.h"
#include "vectorize/VectorStateCache.h"
#include "vectorize/VectorWriter.h"

#include <string>
#include <utility>

class SoVectorOutput;

// How it encodes: the header carries the DSC and EPSF comments, with the
// drawing area as %%BoundingBox (points, rounded outwards) and
// %%HiResBoundingBox, and the sheet as %%DocumentMedia (its name when it is
// a known sheet, VectorPaperSize, else "Custom"; its size in whole points),
// %%PageMedia and %%Orientation (Landscape when the picture is turned), so
// that printers take the right sheet and viewers show the page upright. A
// small prolog dictionary binds one- and two-letter names to the painting
// operators (M moveto, L lineto, Z closepath, F fill, S stroke, C
// setrgbcolor, G setgray, W setlinewidth, LC setlinecap, LJ setlinejoin, ML
// setmiterlimit). The page scales user space to 1/100 mm,
// so every coordinate is an integer; colours, widths, caps, joins and the
// miter limit are sent only when they change. A polygon whose corners round
// to no area, and a line whose points round onto one point (unless it
// was a dot to begin with), are left out (VectorGrid). Without coloured
// output every colour is written as the grey of its luminance (0.299 R +
// 0.587 G + 0.114 B). Line ends butt, square and round and the joins "mitered
// beveled" (PostScript's miter) and round are native; the pipeline draws
// the others as geometry (VectorStrokeGeometry). A dashed line (a hidden
// line) is stroked under setdash, its dash and gap in 1/100 mm, and the
// lines after it under a solid one again.
//
// The scene's faces, which come by the hundred thousand, go as one batch of
// binary records (colours of 8 bits, corners as varints relative to the
// corner before) in ASCII85 after the prolog procedure D that reads and
// fills them: about 15 bytes a triangle, against some 50 as text. This needs
// LanguageLevel 2 (the ASCII85Decode filter).
class PSWriter : public VectorWriter {
public:
  PSWriter(SoVectorOutput& output, bool colored);

  unsigned getCapabilities() const override;
  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void fillPolygons(const VectorFillBatch& batch) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

private:
  void setColor(const SbColor& color);
  static VectorGridPoint toGrid(const SbVec2f& point);
  void addPath(const std::vector<VectorGridPoint>& points);
  void endLine();
  void flushIfLarge();

  SoVectorOutput& output;
  bool colored;
  std::string buffer;
  std::string::size_type lineStart = 0;
  std::vector<VectorGridPoint> grid;  // the primitive being written, on the 1/100 mm grid
  // The graphics state last set on this page.
  struct Sent {
    VectorStateCache<SbColor> color;  // quantised as written (grey: in the red component)
    VectorStateCache<double> width;   // 1/100 mm
    VectorStateCache<int> cap, join;  // PostScript's codes
    VectorStateCache<double> miterLimit;
    VectorStateCache<std::pair<double, double>> dash;  // dash and gap, 1/100 mm; 0, 0 solid
  } sent;
};

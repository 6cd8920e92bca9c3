// CGMWriter: the CGM writer, one picture in binary or clear-text CGM of the version asked for.
#pragma once

#include "vectorize/CgmEncoder.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorStateCache.h"
#include "vectorize/VectorWriter.h"

#include <memory>

class SoVectorOutput;

// How it encodes: a metafile of one picture, through the binary (ISO 8632-3)
// or the clear-text (ISO 8632-4) encoder. METAFILE VERSION is the version
// asked for, clamped to 1..4, and only elements of that version are written.
// VDCs are 16-bit integers in a fine unit, 1/100 mm while the paper fits in
// that range (up to 327 mm), else 1/10 mm or 1 mm; SCALING MODE metric
// states the unit, so readers size the picture in millimetres. VDC EXTENT is
// the paper; BACKGROUND COLOUR is the white of the paper, and the drawing's
// background is a filled POLYGON over the drawing area. Colours are direct,
// or (with 16-bit colour indexes, MAXIMUM COLOUR INDEX 255) indexes into a
// COLOUR TABLE sent at the start of the picture body: entry 0 is the
// background colour, entries 1..255 the pens the pipeline chose, each
// primitive's pen being its index (the pen table's pens, or a palette of
// 255 colours chosen from all the drawing's colours by the area each covers;
// VectorPenChoice). Lines are POLYLINEs with LINE COLOUR and LINE WIDTH,
// and LINE TYPE dash (2) for a dashed line, solid (1) again after it;
// the line width mode absolute (a picture descriptor element since
// the first edition, so in version 1 too) makes widths VDC lengths, which
// readers draw as they are rather than as multiples of a nominal line of
// their own. Polygons are drawn without edges (EDGE VISIBILITY keeps its
// default, off), so no edge width is sent. LINE CAP,
// LINE JOIN and MITRE LIMIT exist from version 3: all four line ends are
// native there, joins mitre (beveled past the limit) and round; the pipeline
// draws other joins, and before version 3 all ends and joins, as geometry.
// Attributes are sent only when they change. The scene's faces come as
// POLYGONs, one per visible piece; a polygon whose corners round to no
// area, and a line whose points round onto one point (unless it was a dot
// to begin with), are left out (VectorGrid).
class CGMWriter : public VectorWriter {
public:
  // version: the setting as given (clamped here); binary: the encoding.
  CGMWriter(SoVectorOutput& output, bool binary, int version, bool indexed);

  unsigned getCapabilities() const override;
  // 16-bit VDCs at their coarsest unit, a millimetre.
  double getMaximumExtent() const override { return 32767; }
  // Indexed colour: table entries 1..255 (0 is the background).
  int getPenCount() const override { return indexed ? 255 : 0; }
  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

  // The version written for a setting: the nearest of 1..4.
  static int writtenVersion(int version);

private:
  // The operand of a colour and pen, and the number it is compared as: the
  // index, or the direct colour packed 0xRRGGBB.
  CgmColour colourOf(const SbColor& color, int pen, int& key) const;
  // The points rounded, repeats dropped (VectorGrid); grid holds them too.
  std::vector<CgmPoint> toVdc(const std::vector<SbVec2f>& points, bool polygon);
  long toVdc(double millimetres) const;
  void flushIfLarge();

  SoVectorOutput& output;
  std::unique_ptr<CgmEncoder> encoder;
  int version;
  bool indexed;
  double millimetresPerVdc = 0.01;
  std::vector<VectorGridPoint> grid;
  // The attributes last sent in this picture.
  struct Sent {
    VectorStateCache<int> fillColour, lineColour;  // as colourOf's key
    VectorStateCache<long> lineWidth;              // VDCs
    VectorStateCache<int> lineCap, lineJoin;       // indicators
    VectorStateCache<double> mitreLimit;
    VectorStateCache<int> lineType;  // 1 solid, 2 dash
  } sent;
};

// CGMWriter: metafile and picture set-up, colours, line attributes and primitives in VDC.
#include "vectorize/CGMWriter.h"

#include "vectorize/CgmBinaryEncoder.h"
#include "vectorize/CgmTextEncoder.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Colour components count from 0 to 1, so 0.2 becomes 51; values outside that range end at 0 or
// 255.
int component(float value) {
  return static_cast<int>(VectorNumbers::roundClamped(value * 255.0, 0, 255));
}

int cgmCap(VectorLineCap cap) {
  switch (cap) {
    case VectorLineCap::Butt: return 2;
    case VectorLineCap::Round: return 3;
    case VectorLineCap::Square: return 4;
    case VectorLineCap::Triangular: return 5;
  }
  return 2;
}

int cgmJoin(VectorLineJoin join) {
  switch (join) {
    case VectorLineJoin::MiterBevel: return 2;
    case VectorLineJoin::Miter: return 2;       // drawn as geometry; here only where no difference shows
    case VectorLineJoin::Round: return 3;
    case VectorLineJoin::Triangular: return 4;  // drawn as geometry; here only where no difference shows
    case VectorLineJoin::None: return 4;        // drawn as geometry; here only where no difference shows
  }
  return 2;
}

}  // namespace

// The encoding is chosen once, here; every later call goes through the common CgmEncoder
// interface. The output is held by reference, so it must outlive the writer.
CGMWriter::CGMWriter(SoVectorOutput& output, bool binary, int versionSetting, bool indexed)
    : output(output), version(writtenVersion(versionSetting)), indexed(indexed) {
  if (binary)
    encoder = std::make_unique<CgmBinaryEncoder>();
  else
    encoder = std::make_unique<CgmTextEncoder>();
}

int CGMWriter::writtenVersion(int setting) { return std::clamp(setting, 1, 4); }

unsigned CGMWriter::getCapabilities() const {
  using namespace VectorCapabilities;
  unsigned caps = FILL_POLYGON | STROKE_WIDTH | OVERPAINT | DASHED_STROKE;
  // strokePolyline tests the same version before it sends caps, joins and the mitre limit. The two
  // thresholds have to agree, or the pipeline would rely on line ends that are never written.
  if (version >= 3)
    caps |= CAP_BUTT | CAP_SQUARE | CAP_TRIANGULAR | CAP_ROUND | JOIN_MITER_BEVEL | JOIN_ROUND |
            MITER_LIMIT;
  return caps;
}

void CGMWriter::beginDocument(const VectorPageGeometry& page) {
  // The finest unit in which the paper fits 16-bit VDCs.
  double extent = std::max({std::fabs(page.paperLeft), std::fabs(page.paperBottom),
                            std::fabs(page.paperRight), std::fabs(page.paperTop)});
  // Each limit is 32767 units of its size: a 297 mm edge gives 29700 at 0.01, and an 841 mm edge
  // takes 0.1 and gives 8410. toVdc divides by this unit, so it must be set before beginPage or
  // any primitive.
  millimetresPerVdc = extent <= 327.67 ? 0.01 : extent <= 3276.7 ? 0.1 : 1.0;

  encoder->beginMetafile("PrintMonitors drawing");
  encoder->metafileVersion(version);
  encoder->metafileDescription("PrintMonitors vectorize: one page, lengths in millimetres");
  encoder->vdcTypeInteger();
  if (indexed) {
    // The precision goes out before the colour table and any primitive, because binary indexes are
    // written in the width then in force.
    encoder->colourIndexPrecision16();
    encoder->maximumColourIndex(255);
  }
  encoder->metafileElementList(version == 4 ? 6 : version == 3 ? 5 : 1);
}

void CGMWriter::beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) {
  // Forgetting what was sent makes the new picture state its own attributes instead of relying on
  // those of an earlier one.
  sent = Sent();
  // Priming the cache with solid means that a first solid line sends no LINE TYPE, while a first
  // dashed one does.
  sent.lineType.change(1);  // a picture starts solid
  encoder->beginPicture("Page 1");
  encoder->scalingModeMetric(millimetresPerVdc);
  encoder->colourSelectionMode(indexed);
  encoder->lineWidthModeAbsolute();
  // A sheet of no size would give readers an empty extent.
  CgmPoint low{toVdc(page.paperLeft), toVdc(page.paperBottom)};
  CgmPoint high{std::max(low.x + 1, toVdc(page.paperRight)),
                std::max(low.y + 1, toVdc(page.paperTop))};
  encoder->vdcExtent(low, high);
  encoder->backgroundColour(255, 255, 255);
  encoder->beginPictureBody();
  encoder->interiorStyleSolid();
  if (!indexed) return;
  // Pen i goes to entry i + 1, so pens[0] is entry 1 and pens[254] is entry 255. Pens beyond that
  // are not sent.
  for (std::size_t i = 0; i < pens.size() && i < 255; ++i) {
    const SbColor& c = pens[i].color;
    encoder->colourTable(static_cast<int>(i) + 1, component(c[0]), component(c[1]),
                         component(c[2]));
  }
}

// At 0.01 mm per unit, 210 mm becomes 21000, while 400 mm would be 40000 and is held at 32767.
long CGMWriter::toVdc(double millimetres) const {
  return static_cast<long>(VectorNumbers::roundClamped(millimetres / millimetresPerVdc, -32768, 32767));
}

// The member grid is refilled by each call, and the callers test it straight afterwards to decide
// whether the shape is drawn. Another conversion in between would make them test the wrong points.
std::vector<CgmPoint> CGMWriter::toVdc(const std::vector<SbVec2f>& points, bool polygon) {
  VectorGrid::round(points, polygon,
                    [&](const SbVec2f& p) { return VectorGridPoint{toVdc(p[0]), toVdc(p[1])}; },
                    grid);
  std::vector<CgmPoint> result;
  result.reserve(grid.size());
  for (const VectorGridPoint& g : grid)
    result.push_back(CgmPoint{static_cast<long>(g.x), static_cast<long>(g.y)});
  return result;
}

// With indexed colour the pen passes through unchecked and the RGB value is ignored. With direct
// colour, red 255, green 128 and blue 0 give the key 0xFF8000.
CgmColour CGMWriter::colourOf(const SbColor& color, int pen, int& key) const {
  CgmColour colour;
  if (indexed) {
    colour.indexed = true;
    colour.index = key = pen;
    return colour;
  }
  colour.red = component(color[0]);
  colour.green = component(color[1]);
  colour.blue = component(color[2]);
  key = colour.red << 16 | colour.green << 8 | colour.blue;
  return colour;
}

void CGMWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) {
  std::vector<CgmPoint> vdc = toVdc(points, true);
  // Leaving before the colour is handled keeps the cache in step with the output: a skipped
  // polygon neither sends nor records a fill colour.
  if (!VectorGrid::hasArea(grid)) return;
  int key;
  CgmColour colour = colourOf(color, pen, key);
  if (sent.fillColour.change(key)) encoder->fillColour(colour);
  encoder->polygon(vdc);
  flushIfLarge();
}

void CGMWriter::strokePolyline(const std::vector<SbVec2f>& points, bool,
                               const VectorStroke& stroke) {
  // No closed lines here (no CLOSED_STROKE): the pipeline sends them open.
  std::vector<CgmPoint> vdc = toVdc(points, false);
  if (!VectorGrid::drawsLine(points, grid)) return;
  int key;
  CgmColour colour = colourOf(stroke.color, stroke.pen, key);
  if (sent.lineColour.change(key)) encoder->lineColour(colour);
  // A width of 0.35 mm is 35 units of 0.01 mm. Negative widths become 0, and so does a positive
  // one that rounds below one unit.
  long width = std::max(0L, toVdc(stroke.width));
  if (sent.lineWidth.change(width)) encoder->lineWidthAbsolute(width);
  if (version >= 3) {
    int cap = cgmCap(stroke.cap);
    if (sent.lineCap.change(cap)) encoder->lineCap(cap);
    int join = cgmJoin(stroke.join);
    if (sent.lineJoin.change(join)) encoder->lineJoin(join);
    // Rounding to three decimals keeps tiny differences from sending the limit again: 4.00004
    // counts as 4. Limits below 1 are raised to 1.
    double limit = std::round(std::max(1.0f, stroke.miterLimit) * 1000) / 1000;
    // The join is tested first, so for other joins the limit is not recorded as sent and still
    // goes out with the next mitred line that needs it.
    if (join == 2 && sent.mitreLimit.change(limit)) encoder->mitreLimit(limit);
  }
  // A line is dashed only if both lengths are positive, so a dash of 3 with a gap of 0 is solid.
  // The lengths themselves are not sent.
  int type = stroke.dash > 0 && stroke.gap > 0 ? 2 : 1;
  if (sent.lineType.change(type)) encoder->lineType(type);
  if (vdc.size() == 1) vdc.push_back(vdc[0]);  // a dot: a POLYLINE needs two points
  encoder->polyline(vdc);
  flushIfLarge();
}

void CGMWriter::endPage() { encoder->endPicture(); }

void CGMWriter::endDocument() {
  encoder->endMetafile();
  output.write(encoder->data());
  encoder->data().clear();
}

// Output is handed on once 65536 bytes have gathered, which bounds the buffer on large drawings.
// The primitives call this after a finished element, so none is cut in the middle; endDocument
// writes the remainder.
void CGMWriter::flushIfLarge() {
  if (encoder->data().size() < (1u << 16)) return;
  output.write(encoder->data());
  encoder->data().clear();
}

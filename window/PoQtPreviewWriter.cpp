// PoQtPreviewWriter: the sheet, fills and strokes painted with QPainter.
#include "window/PoQtPreviewWriter.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Rounds a 0 to 1 component to the nearest of 256 levels, so 0.5 gives 127.5 and then 128. The
// clamp keeps values outside that range usable: 1.2 rounds to 306 and comes back as 255.
int level(float component) {
  return std::clamp(static_cast<int>(std::lround(component * 255.0f)), 0, 255);
}

Qt::PenCapStyle capOf(VectorLineCap cap) {
  switch (cap) {
    case VectorLineCap::Square: return Qt::SquareCap;
    case VectorLineCap::Round: return Qt::RoundCap;
    default: return Qt::FlatCap;
  }
}

// SvgMiterJoin turns into a bevel once a corner passes the miter limit, where Qt's plain MiterJoin
// would cut the tip off at the limit instead.
Qt::PenJoinStyle joinOf(VectorLineJoin join) {
  switch (join) {
    case VectorLineJoin::Miter:
    case VectorLineJoin::MiterBevel: return Qt::SvgMiterJoin;
    case VectorLineJoin::Round: return Qt::RoundJoin;
    default: return Qt::BevelJoin;
  }
}

}  // namespace

// The picture is held by reference and must outlive the writer. No painter exists until
// beginDocument, so drawing calls before it return without effect.
PoQtPreviewWriter::PoQtPreviewWriter(QImage& picture, const SoVectorizeAction::WriterTraits& traits,
                                     double pixelsPerMillimetre)
    : traits(traits), scale(pixelsPerMillimetre), picture(picture) {}

PoQtPreviewWriter::~PoQtPreviewWriter() = default;

void PoQtPreviewWriter::beginDocument(const VectorPageGeometry& page) {
  paperLeft = page.paperLeft;
  paperTop = page.paperTop;
  // At least one pixel each way, since a QImage with a zero side is null and cannot be painted on.
  // A sheet 210 mm wide at 4 pixels per millimetre becomes 840 pixels.
  int width = std::max(1, static_cast<int>(std::lround((page.paperRight - page.paperLeft) * scale)));
  int height = std::max(1, static_cast<int>(std::lround((page.paperTop - page.paperBottom) * scale)));
  picture = QImage(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  painter = std::make_unique<QPainter>(&picture);
  painter->setRenderHint(QPainter::Antialiasing, false);
}

void PoQtPreviewWriter::beginPage(const VectorPageGeometry&, const std::vector<VectorPen>& table) {
  pens = table;
}

// The page's y grows upwards and the picture's downwards, hence the subtraction from paperTop:
// with the top at 297 and scale 4, y = 287 lands on row 40.
QPointF PoQtPreviewWriter::toPixels(const SbVec2f& point) const {
  return QPointF((point[0] - paperLeft) * scale, (paperTop - point[1]) * scale);
}

QColor PoQtPreviewWriter::ink(const SbColor& color, int pen) const {
  // A pen device draws with the pen's ink, whatever colour the line had.
  const SbColor& c = pen >= 1 && pen <= static_cast<int>(pens.size()) ? pens[pen - 1].color : color;
  // Pure red becomes 0.299 * 255 = 76.2, so grey 76.
  if (traits.grey) {
    int grey = level(0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]);
    return QColor(grey, grey, grey);
  }
  return QColor(level(c[0]), level(c[1]), level(c[2]));
}

void PoQtPreviewWriter::fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color,
                                    int pen) {
  if (!painter || points.size() < 3) return;
  polygon.resize(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) polygon[static_cast<int>(i)] = toPixels(points[i]);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ink(color, pen));
  painter->drawPolygon(polygon);
}

void PoQtPreviewWriter::fillPolygons(const VectorFillBatch& batch) {
  if (!painter) return;
  painter->setPen(Qt::NoPen);
  // A default QColor is invalid and differs from every ink, so the first face drawn sets the
  // brush; after that, runs of one colour share it.
  QColor last;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    std::uint32_t begin = batch.begin(i), end = batch.ends[i];
    if (end - begin < 3) continue;
    // Pen 0 lies outside the 1-based table, so ink falls back to the face's own colour.
    QColor colour = ink(batch.colors[i], batch.pens.empty() ? 0 : batch.pens[i]);
    // A see-through face blends with what is painted below it, as in the file.
    if (!batch.alphas.empty()) colour.setAlpha(level(batch.alphas[i]));
    if (colour != last) {
      painter->setBrush(colour);
      last = colour;
    }
    polygon.resize(static_cast<int>(end - begin));
    for (std::uint32_t k = begin; k < end; ++k)
      polygon[static_cast<int>(k - begin)] = toPixels(batch.points[k]);
    painter->drawPolygon(polygon);
  }
}

void PoQtPreviewWriter::strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                                       const VectorStroke& stroke) {
  if (!painter || points.empty()) return;
  // Width 0 is the thinnest line the device draws: one pixel.
  QPen pen(ink(stroke.color, stroke.pen), std::max(1.0, stroke.width * scale));
  pen.setCapStyle(capOf(stroke.cap));
  pen.setJoinStyle(joinOf(stroke.join));
  // Qt measures the miter from the corner in line widths, PostScript the
  // whole miter length: half the number.
  pen.setMiterLimit(stroke.miterLimit / 2);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  // A path holding only its start point would paint nothing, so a lone point is drawn as a dot of
  // the stroke's width.
  if (points.size() == 1) {
    painter->drawPoint(toPixels(points[0]));
    return;
  }
  if (stroke.join == VectorLineJoin::None) {
    // A closed line of 4 points has 4 segments, the last wrapping to point 0 through the modulo;
    // an open one has 3.
    std::size_t count = points.size() - (closed ? 0 : 1);
    for (std::size_t i = 0; i < count; ++i)
      painter->drawLine(toPixels(points[i]), toPixels(points[(i + 1) % points.size()]));
    return;
  }
  QPainterPath path(toPixels(points[0]));
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(toPixels(points[i]));
  // Closing the subpath gives the start corner a join; a plain line back to it would leave two
  // caps there.
  if (closed) path.closeSubpath();
  painter->drawPath(path);
}

void PoQtPreviewWriter::endPage() {}

// Destroying the painter ends its hold on the picture; later drawing calls then do nothing until
// another beginDocument.
void PoQtPreviewWriter::endDocument() { painter.reset(); }

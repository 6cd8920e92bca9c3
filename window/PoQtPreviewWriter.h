// PoQtPreviewWriter: a writer that paints the page with QPainter into a picture, saying what the file's writer says.
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorWriter.h"

// How it paints: beginDocument makes the picture given a white one of the whole sheet at
// the resolution given (pixel (0, 0) at the sheet's top-left corner) and the
// primitives are painted on it in the order they come, without
// anti-aliasing, as a reader renders the file. It declares the capabilities,
// pen count and reach of the format's own writer (WriterTraits), so the
// pipeline hands it exactly what it hands that writer: the hidden-line
// drawing of a plotter, a palette of numbered pens, styles broken down into
// geometry. A primitive with a pen is painted in that pen's colour; a writer
// that writes grey levels paints the grey of the luminance (0.299 R + 0.587 G
// + 0.114 B). Qt has no triangular line end or join and no "no join": those
// come as the nearest Qt style (a butt end, a bevel join) or, for no join, as
// separate segments.
class PoQtPreviewWriter : public VectorWriter {
public:
  // picture: where the page is painted, from beginDocument to endDocument.
  PoQtPreviewWriter(QImage& picture, const SoVectorizeAction::WriterTraits& traits,
                    double pixelsPerMillimetre);
  ~PoQtPreviewWriter() override;

  unsigned getCapabilities() const override { return traits.capabilities; }
  double getMaximumExtent() const override { return traits.maximumExtent; }
  int getPenCount() const override { return traits.penCount; }

  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void fillPolygons(const VectorFillBatch& batch) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

private:
  QColor ink(const SbColor& color, int pen) const;
  QPointF toPixels(const SbVec2f& point) const;

  SoVectorizeAction::WriterTraits traits;
  double scale;  // pixels per millimetre
  float paperLeft = 0, paperTop = 0;
  std::vector<VectorPen> pens;
  QImage& picture;
  std::unique_ptr<QPainter> painter;
  QPolygonF polygon;  // reused for every polygon
};

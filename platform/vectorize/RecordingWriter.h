// RecordingWriter: a writer that logs the primitives it is given as text lines, for tests of the pipeline.
#pragma once

#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorWriter.h"

#include <string>
#include <vector>

// One line per call, numbers with at most four decimals:
//   beginDocument paper L B R T
//   beginPage area L B W H portrait|landscape nominal N pens K
//   pen I color R G B width W       (one line per pen beginPage names)
//   fill color R G B [alpha A] pen P points X,Y X,Y ...   (alpha when below 1)
//   stroke open|closed color R G B width W cap C join J miter M pen P points X,Y ...
//   endPage
//   endDocument
class RecordingWriter : public VectorWriter {
public:
  // capabilities: what the recorder claims to draw natively (everything by
  // default); pens: how many pens it claims to draw with (none by default).
  explicit RecordingWriter(std::vector<std::string>& log, unsigned capabilities = ~0u,
                           int pens = 0);

  unsigned getCapabilities() const override;
  int getPenCount() const override;
  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void fillPolygons(const VectorFillBatch& batch) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

private:
  void fill(const std::vector<SbVec2f>& points, const SbColor& color, float alpha, int pen);

  std::vector<std::string>& log;
  unsigned capabilities;
  int penCount;
};

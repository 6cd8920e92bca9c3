// VectorWriter: the interface through which the pipeline hands a page of primitives to a file format.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbVec2f.h"
#include "vectorize/VectorFillBatch.h"
#include "vectorize/VectorPageGeometry.h"
#include "vectorize/VectorPen.h"
#include "vectorize/VectorStroke.h"

#include <vector>

// The pipeline calls, in this order: beginDocument, beginPage, any number of
// fillPolygon, fillPolygons and strokePolyline (in painting order: later
// primitives cover earlier ones), endPage, endDocument. A writer only
// encodes: colours, widths and pens arrive final, points in paper
// millimetres. It sends no state that is already in force
// (VectorStateCache).
class VectorWriter {
public:
  virtual ~VectorWriter();

  // VectorCapabilities flags: what the writer draws natively.
  virtual unsigned getCapabilities() const = 0;
  // How far from the paper's origin, in millimetres, the format's numbers
  // reach; a page beyond it is refused rather than written wrong. A kilometre
  // unless the writer says otherwise.
  virtual double getMaximumExtent() const { return 1e6; }
  // How many pens (or colour indexes) the writer draws with, numbered from 1;
  // 0, the default, for a writer that draws colours. A writer with pens gets
  // every primitive with a pen from 1 to this number (VectorPenChoice).
  virtual int getPenCount() const { return 0; }

  virtual void beginDocument(const VectorPageGeometry& page) = 0;
  // pens: what the primitives' pen numbers name, pen i being pens[i - 1];
  // empty when they carry none.
  virtual void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) = 0;
  virtual void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) = 0;
  // The polygons of the batch, in its order, as if each went to fillPolygon
  // (which is what this default does); a writer may encode them more
  // compactly.
  virtual void fillPolygons(const VectorFillBatch& batch);
  // closed: the line returns to its first point and is joined there.
  virtual void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                              const VectorStroke& stroke) = 0;
  virtual void endPage() = 0;
  virtual void endDocument() = 0;
};

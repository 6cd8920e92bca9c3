// VectorWriter: the virtual destructor's home and the polygon-by-polygon default for batches.
#include "vectorize/VectorWriter.h"

VectorWriter::~VectorWriter() = default;

void VectorWriter::fillPolygons(const VectorFillBatch& batch) {
  std::vector<SbVec2f> polygon;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    polygon.assign(batch.points.begin() + batch.begin(i), batch.points.begin() + batch.ends[i]);
    fillPolygon(polygon, batch.colors[i], batch.pens.empty() ? 0 : batch.pens[i]);
  }
}

// VectorPageGeometry: the picture-to-paper mapping.
#include "vectorize/VectorPageGeometry.h"

SbVec2f VectorPageGeometry::pictureToPaper(const SbVec2f& point) const {
  if (!landscape) return SbVec2f(areaLeft + point[0], areaBottom + point[1]);
  // Turned a quarter counter-clockwise: the picture's bottom edge lies along
  // the area's right side.
  return SbVec2f(areaRight() - point[1], areaBottom + point[0]);
}

// VectorPageGeometry: the paper around the drawing area, and the picture-to-paper mapping.
#include "vectorize/VectorPageGeometry.h"

#include <algorithm>
#include <cmath>

VectorPageGeometry VectorPageGeometry::of(const SbVec2f& size, const SbVec2f& start,
                                          bool landscape, float nominalWidth) {
  VectorPageGeometry page;
  page.areaLeft = std::min(start[0], start[0] + size[0]);
  page.areaBottom = std::min(start[1], start[1] + size[1]);
  page.areaWidth = std::fabs(size[0]);
  page.areaHeight = std::fabs(size[1]);
  page.paperLeft = std::min(0.0f, page.areaLeft);
  page.paperBottom = std::min(0.0f, page.areaBottom);
  page.paperRight = page.areaRight() + std::max(0.0f, page.areaLeft);
  page.paperTop = page.areaTop() + std::max(0.0f, page.areaBottom);
  page.landscape = landscape;
  page.nominalWidth = nominalWidth;
  return page;
}

SbVec2f VectorPageGeometry::pictureToPaper(const SbVec2f& point) const {
  if (!landscape) return SbVec2f(areaLeft + point[0], areaBottom + point[1]);
  // Turned a quarter counter-clockwise: the picture's bottom edge lies along
  // the area's right side.
  return SbVec2f(areaRight() - point[1], areaBottom + point[0]);
}

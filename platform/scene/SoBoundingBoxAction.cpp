// SoBoundingBoxAction: grows its box by every primitive corner.
#include "scene/SoBoundingBoxAction.h"

SoBoundingBoxAction::SoBoundingBoxAction() = default;

SoBoundingBoxAction::~SoBoundingBoxAction() = default;

void SoBoundingBoxAction::beginTraversal() { box.makeEmpty(); }

void SoBoundingBoxAction::triangle(const SoPrimitiveVertex (&corners)[3], int,
                                   const SoPrimitiveStyle&) {
  for (const SoPrimitiveVertex& corner : corners) box.extendBy(corner.point);
}

void SoBoundingBoxAction::polyline(const SoPrimitiveVertex* corners, int count, bool,
                                   const SoPrimitiveStyle&) {
  for (int i = 0; i < count; ++i) box.extendBy(corners[i].point);
}

void SoBoundingBoxAction::point(const SoPrimitiveVertex& corner, const SoPrimitiveStyle&) {
  box.extendBy(corner.point);
}

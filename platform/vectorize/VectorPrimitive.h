// VectorPrimitive: one 2D primitive of a page: a filled polygon or a stroked polyline, in paper millimetres.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbVec2f.h"
#include "vectorize/VectorStroke.h"

#include <vector>

struct VectorPrimitive {
  enum Kind { FILL, STROKE };

  Kind kind = FILL;
  // Millimetres on the paper, origin bottom-left.
  std::vector<SbVec2f> points;
  // STROKE: the line returns to its first point, joined there.
  bool closed = false;
  // FILL: its colour and pen; STROKE: stroke.color is the colour.
  SbColor fillColor;
  int fillPen = 0;
  VectorStroke stroke;
};

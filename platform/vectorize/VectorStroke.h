// VectorStroke: how a line is stroked: colour, width, ends, joins, miter limit and pen.
#pragma once

#include "scene/SbColor.h"
#include "vectorize/VectorStyle.h"

struct VectorStroke {
  SbColor color;
  // Millimetres on the paper; 0 is the thinnest line the device draws.
  float width = 0;
  VectorLineCap cap = VectorLineCap::Butt;
  VectorLineJoin join = VectorLineJoin::None;
  float miterLimit = 10;
  // 1-based pen of VectorPageGeometry::pens the pipeline chose, 0 when the
  // pen table is empty (the writer picks pens itself, if it uses any).
  int pen = 0;
};

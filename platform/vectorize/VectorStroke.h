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
  // The pen the pipeline chose, numbered from 1 among the pens the writer's
  // beginPage names; 0 when it chose none.
  int pen = 0;
  // Dashed when dash is above 0: dash and gap lengths in millimetres (a
  // hidden line of an engineering drawing).
  float dash = 0, gap = 0;
};

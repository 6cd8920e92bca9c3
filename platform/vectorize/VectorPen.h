// VectorPen: one pen of the pen table, its colour and its width in millimetres.
#pragma once

#include "scene/SbColor.h"

struct VectorPen {
  SbColor color;
  float width = 0;  // mm
};

// VectorCapabilities: the flags with which a writer says what it draws natively.
#pragma once

#include "vectorize/VectorStyle.h"

// A writer draws every primitive it is given; these flags tell the pipeline
// which line ends and joins the format expresses itself. What a writer lacks
// the pipeline breaks down into geometry (VectorStrokeGeometry), so the
// writer never gets a style it cannot say on a line that has ends or
// corners. How many numbered pens a writer draws with it says apart
// (VectorWriter::getPenCount).
namespace VectorCapabilities {
enum : unsigned {
  FILL_POLYGON = 1u << 0,       // filled polygons
  STROKE_WIDTH = 1u << 1,       // lines of a given width in mm
  CLOSED_STROKE = 1u << 2,      // a closed line joined at its start point
  CAP_BUTT = 1u << 3,
  CAP_SQUARE = 1u << 4,
  CAP_TRIANGULAR = 1u << 5,
  CAP_ROUND = 1u << 6,
  JOIN_NONE = 1u << 7,
  JOIN_MITER = 1u << 8,
  JOIN_MITER_BEVEL = 1u << 9,
  JOIN_TRIANGULAR = 1u << 10,
  JOIN_ROUND = 1u << 11,
  MITER_LIMIT = 1u << 12,       // honours the miter limit
  // Later primitives cover earlier ones (a painter's device). Without it (a
  // pen plotter) nothing hidden may be drawn at all: the pipeline then also
  // outlines the faces with their visible sides, and no two fills overlap.
  OVERPAINT = 1u << 13,
  // Fills that let what lies below show through (VectorFillBatch::alphas).
  // With OVERPAINT, see-through faces hide nothing behind them; without it
  // every face is drawn opaque.
  ALPHA = 1u << 14,
  // Dashed lines (VectorStroke::dash and gap); without it the pipeline
  // draws each dash as a line of its own (VectorDashes).
  DASHED_STROKE = 1u << 15,
};

inline unsigned capFlag(VectorLineCap cap) { return CAP_BUTT << static_cast<unsigned>(cap); }
inline unsigned joinFlag(VectorLineJoin join) { return JOIN_NONE << static_cast<unsigned>(join); }
}  // namespace VectorCapabilities

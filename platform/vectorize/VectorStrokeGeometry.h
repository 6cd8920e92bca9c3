// VectorStrokeGeometry: line ends and joins that a writer cannot say, drawn as geometry so that the picture stays the same.
#pragma once

#include "vectorize/VectorPrimitive.h"

#include <vector>

// A stroke whose end or join style the writer lacks (VectorCapabilities) is
// broken down into what it has, plus filled polygons in the stroke's colour
// and pen:
//   - ends: the line goes with butt ends and each end gets its shape: a
//     square half the width long, a triangle whose tip lies half the width
//     beyond the end point, or a half disc;
//   - joins: the segments go one by one with butt ends, and each corner gets
//     its shape on the outer side: a bevel, a bevel with a triangle reaching
//     half the width beyond the corner, a miter (cut off square where it
//     passes miter limit x width, or beveled there instead), or a disc
//     sector. "None" joins are separate segments, each with the line's own
//     ends.
// A writer that names no line end at all is taken to draw butt ends; one
// that names no join gets its corners drawn. Lines of width 0 (the thinnest
// the device draws) have no shape to add and go as they are.
class VectorStrokeGeometry {
public:
  // True when the stroke needs breaking down for a writer with these capabilities.
  static bool needed(const VectorPrimitive& stroke, unsigned capabilities);
  // Appends the primitives that draw stroke with what the writer has.
  static void breakDown(const VectorPrimitive& stroke, unsigned capabilities,
                        std::vector<VectorPrimitive>& out);
};

// VectorPlotPaths: a plotter's lines joined into as few paths as they make, each segment drawn once.
#pragma once

#include "vectorize/VectorPrimitive.h"

#include <vector>

// Lines of one style (pen, colour, width, ends, joins, dashes) are taken
// apart into segments between their points, a point within tolerance of
// another being the same point. Segments that lie on one line and overlap
// or touch become one (so an edge two faces share, or a segment lying on a
// longer one, is drawn once), and what is left is followed into paths:
// from the points where an odd number of segments meet first, so that a
// connected drawing needs as few pen lifts as it can, at each point going on
// along the segment that turns least. Dots (lines of one point), closed lines
// and fills stay as they are. Styles keep the order in which they first come; the
// paths of a style follow it, unordered (VectorTravelOrder orders them).
class VectorPlotPaths {
public:
  static void join(std::vector<VectorPrimitive>& lines, double tolerance);
};

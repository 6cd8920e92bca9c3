// VectorDashes: a dashed line as the lines of its dashes, for a writer that draws no dashes itself.
#pragma once

#include "vectorize/VectorPrimitive.h"

#include <vector>

// The pattern starts with a dash at the line's first point and runs on
// round its corners (and, for a closed line, back to its start): dash mm
// drawn, gap mm left, as the stroke's dash and gap say (a line without a
// gap is drawn whole). Each dash is an open
// line of the stroke's style without the dashes.
namespace VectorDashes {

void split(const VectorPrimitive& line, std::vector<VectorPrimitive>& dashes);

}  // namespace VectorDashes

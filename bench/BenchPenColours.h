// BenchPenColours: how far the colours a writer with numbered pens draws lie from the drawing's own colours.
#pragma once

#include "vectorize/VectorPage.h"
#include "vectorize/VectorPipelineOptions.h"
#include "vectorize/VectorScene.h"

namespace BenchPenColours {

// The drawing is made twice by the pipeline with the same capabilities: by a
// writer that draws colours, and by one with 255 numbered pens (as HPGL
// without a pen table, or CGM's indexed colour). Primitive by primitive, the
// pen's colour is compared with the colour it stands for, in 8-bit RGB
// (Euclidean distance), weighted by the area the primitive covers (a line:
// its length times its width, at least 0.1 mm).
struct Result {
  long colours = 0;          // distinct 8-bit colours drawn
  double meanError = 0;      // area-weighted
  double farShare = 0;       // share of the area drawn more than 40 levels off
  double greenShare = 0;     // of the area whose colour is mostly green, the share drawn green
};

Result measure(const VectorPage& page, const VectorScene& scene, unsigned capabilities,
               const VectorPipelineOptions& options);

}  // namespace BenchPenColours

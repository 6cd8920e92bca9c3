// VectorUnderpaint: each face painted on under the faces painted after it across the sides they share, so that no seam shows where they meet.
#pragma once

#include "vectorize/VectorProjection.h"
#include "vectorize/VectorSideNeighbours.h"
#include "vectorize/VectorVisibleFaces.h"

// A reader that smooths edges (every PDF viewer, Ghostscript with
// anti-aliasing) gives a pixel on a side two polygons share part of each
// colour and, where nothing lies under them, part of the paper's: a light
// seam along the side. For a painter, a face drawn whole that shares a side
// with a face drawn whole after it, lying beyond the side, takes that face's
// far corner as a corner of its own: it reaches over the later face, which
// covers that part again, so under the side there is paint. Faces drawn as
// pieces, and sides shared with faces drawn before, stay as they are.
class VectorUnderpaint {
public:
  // neighbours: the sides the hidden-surface pass paired, among the faces
  // nearest at some pixel centre; those it could not pair among the faces
  // drawn whole are paired here. threads: how many to pair the sides and
  // take the corners with; the result is the same for any.
  static void run(const VectorProjection& projection, VectorSideNeighbours& neighbours, int threads,
                  VectorVisibleFaces& visible);
};

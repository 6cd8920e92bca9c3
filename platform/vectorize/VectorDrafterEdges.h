// VectorDrafterEdges: which sides of faces a drafter draws: outlines, silhouettes, folds and sides between colours.
#pragma once

#include "vectorize/VectorScene.h"
#include "vectorize/VectorView.h"

#include <cstdint>
#include <vector>

// Faces meet where the sides they mark (edgeMask) join the same two corners
// (exactly, as a mesh shares its vertices). Of those sides, one is kept when
// it is an outline (no other face marks it), a silhouette (one
// face turns to the eye and the other away), a fold (the faces' normals part
// by more than the fold angle, their windings made to agree first), between
// faces of different colours or of which one is lit and the other not, or
// where three or more faces meet. The sides between faces that lie flat
// against each other in one colour, such as the two triangles of a square
// face, are dropped.
class VectorDrafterEdges {
public:
  // masks: the edgeMask each of the scene's triangles keeps. foldAngle in
  // degrees. threads: how many to use; the result is the same for any.
  static void masks(const VectorScene& scene, const VectorView& view, float foldAngle, int threads,
                    std::vector<std::uint8_t>& masks);
};

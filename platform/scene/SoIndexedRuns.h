// forEachIndexedRun: the walk over coordIndex that the indexed face and line sets share.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "scene/SoPrimitiveAction.h"

class SoState;

// Walks coordIndex run by run (a run ends at -1 or at the end) and hands
// each run of at least minCorners corners to emit, with the current
// coordinates and the colours the material binding gives. A run with an
// index outside the coordinates is skipped whole; it still counts as a face.
void forEachIndexedRun(const SoState* state, const std::vector<int>& coordIndex,
                       const std::vector<int>& materialIndex, int minCorners,
                       const std::function<void(const SoPrimitiveVertex* corners, int count)>& emit);
// The same walk for faces: runs of three corners are handed to triangles
// together, count at a time (three corners each, in order), the others to
// emit, all in the order of coordIndex.
void forEachIndexedFace(
    const SoState* state, const std::vector<int>& coordIndex, const std::vector<int>& materialIndex,
    const std::function<void(const SoPrimitiveVertex* corners, int count)>& emit,
    const std::function<void(const SoPrimitiveVertex* corners, std::size_t count)>& triangles);

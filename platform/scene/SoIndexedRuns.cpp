// forEachIndexedRun: runs of coordIndex as corners with their colours.
#include "scene/SoIndexedRuns.h"

#include "scene/SoCoordinateElement.h"
#include "scene/SoIndexedShapeColors.h"

namespace {

// The walk of both: with triangles, runs of three corners gather in batch
// and go to it when the batch is full or another run comes.
void walkRuns(const SoState* state, const std::vector<int>& coordIndex,
              const std::vector<int>& materialIndex, int minCorners,
              const std::function<void(const SoPrimitiveVertex* corners, int count)>& emit,
              const std::function<void(const SoPrimitiveVertex* corners, std::size_t count)>* triangles) {
  const std::vector<SbVec3f>& points = SoCoordinateElement::get(state);
  const SoIndexedShapeColors colors(state, coordIndex, materialIndex);
  const int numPoints = static_cast<int>(points.size());
  const int length = static_cast<int>(coordIndex.size());
  std::vector<SoPrimitiveVertex> corners, batch;
  constexpr std::size_t batchFaces = 256;
  // Room for 3 * 256 = 768 corners, the size at which the batch is flushed, so it does not
  // reallocate while filling.
  if (triangles) batch.reserve(3 * batchFaces);
  auto flush = [&] {
    if (batch.empty()) return;
    (*triangles)(batch.data(), batch.size() / 3);
    batch.clear();
  };
  // corner counts the indices before the current run without separators, and run counts the runs.
  // Both also move past runs that are left out, so later colours stay in step. For 0 1 2 -1 3 4 5
  // the second run has start 4, corner 3 and run 1.
  int corner = 0, run = 0;
  for (int start = 0; start < length; ++run) {
    int end = start;
    bool valid = true;
    // Two separators in a row make an empty run, which draws nothing but still counts in run.
    while (end < length && coordIndex[end] != -1) {
      if (coordIndex[end] < 0 || coordIndex[end] >= numPoints) valid = false;
      ++end;
    }
    if (valid && end - start >= minCorners) {
      // When triangles is null this is false for every run, so runs of three go to emit as well.
      const bool three = triangles && end - start == 3;
      if (!three) {
        // Sends the waiting triangles before this larger face, which keeps the faces in the order
        // of coordIndex.
        flush();
        corners.clear();
      }
      for (int k = start; k < end; ++k)
        (three ? batch : corners)
            .push_back({points[coordIndex[k]], colors.get(k, corner + k - start, run),
                        colors.getAlpha(k, corner + k - start, run)});
      if (!three) emit(corners.data(), end - start);
      else if (batch.size() >= 3 * batchFaces) flush();
    }
    corner += end - start;
    start = end + 1;
  }
  // Hands over what is left in a part-filled batch: of 300 triangles in a row, 256 went out in the
  // loop and 44 go here.
  flush();
}

}  // namespace

void forEachIndexedRun(const SoState* state, const std::vector<int>& coordIndex,
                       const std::vector<int>& materialIndex, int minCorners,
                       const std::function<void(const SoPrimitiveVertex* corners, int count)>& emit) {
  walkRuns(state, coordIndex, materialIndex, minCorners, emit, nullptr);
}

void forEachIndexedFace(
    const SoState* state, const std::vector<int>& coordIndex, const std::vector<int>& materialIndex,
    const std::function<void(const SoPrimitiveVertex* corners, int count)>& emit,
    const std::function<void(const SoPrimitiveVertex* corners, std::size_t count)>& triangles) {
  // With a minimum of 3, runs of exactly three corners go to triangles and longer ones to emit.
  walkRuns(state, coordIndex, materialIndex, 3, emit, &triangles);
}

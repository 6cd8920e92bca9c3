// SoBoundingBoxAction: an action that measures the world-space box around everything a scene draws.
#pragma once

#include "scene/SbBox3f.h"
#include "scene/SoPrimitiveAction.h"

#include <vector>

// The box holds every corner of the triangles, polylines and points the
// shapes give, after their transforms; cameras and lights do not count. It is
// emptied at the start of each apply. Indexed shapes hand over their corners
// without making the primitives (no colours, no cutting into triangles).
class SoBoundingBoxAction : public SoPrimitiveAction {
public:
  SoBoundingBoxAction();
  ~SoBoundingBoxAction() override;

  const SbBox3f& getBoundingBox() const { return box; }

  // For indexed shapes during traversal: grows the box by the corners of
  // each run of coordIndex that the shape draws (at least minCorners, every
  // index within the current coordinates), as forEachIndexedRun walks them;
  // a face of no area counts with its corners, though it draws nothing.
  void extendByRuns(const std::vector<int>& coordIndex, int minCorners);

protected:
  void beginTraversal() override;
  void triangle(const SoPrimitiveVertex (&corners)[3], int edgeMask,
                const SoPrimitiveStyle& style) override;
  void polyline(const SoPrimitiveVertex* corners, int count, bool closed,
                const SoPrimitiveStyle& style) override;
  void point(const SoPrimitiveVertex& point, const SoPrimitiveStyle& style) override;

private:
  SbBox3f box;
};

// SoBoundingBoxAction: an action that measures the world-space box around everything a scene draws.
#pragma once

#include "scene/SbBox3f.h"
#include "scene/SoPrimitiveAction.h"

// The box holds every corner of the triangles, polylines and points the
// shapes give, after their transforms; cameras and lights do not count. It is
// emptied at the start of each apply.
class SoBoundingBoxAction : public SoPrimitiveAction {
public:
  SoBoundingBoxAction();
  ~SoBoundingBoxAction() override;

  const SbBox3f& getBoundingBox() const { return box; }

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

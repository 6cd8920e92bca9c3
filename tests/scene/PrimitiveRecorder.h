// PrimitiveRecorder: a primitive action for the scene tests that keeps every world-space primitive it is handed.
#pragma once

#include "scene/SoCamera.h"
#include "scene/SoLight.h"
#include "scene/SoPrimitiveAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace scenetest {

// Files each primitive the traversal hands over into one of five public vectors, so a test can
// apply the action and then read what arrived. Order is kept within a kind but not between kinds.
// Vertices, styles and matrices are stored as copies, while cameras and lights are kept by
// address. Nothing here empties the vectors, so a recorder applied twice holds the results of both
// runs.
class PrimitiveRecorder : public SoPrimitiveAction {
public:
  struct Triangle {
    SoPrimitiveVertex corners[3];
    int edgeMask;
    SoPrimitiveStyle style;
  };
  struct Polyline {
    std::vector<SoPrimitiveVertex> corners;
    bool closed;
    SoPrimitiveStyle style;
  };
  struct Point {
    SoPrimitiveVertex vertex;
    SoPrimitiveStyle style;
  };
  struct Camera {
    // Address of the node given to the callback, so the node must outlive every use of this
    // record.
    const SoCamera* camera;
    SbMatrix toWorld;
  };
  struct Light {
    const SoLight* light;
    SbMatrix toWorld;
  };

  std::vector<Triangle> triangles;
  std::vector<Polyline> polylines;
  std::vector<Point> points;
  std::vector<Camera> cameras;
  std::vector<Light> lights;

protected:
  void triangle(const SoPrimitiveVertex (&corners)[3], int edgeMask,
                const SoPrimitiveStyle& style) override {
    triangles.push_back({{corners[0], corners[1], corners[2]}, edgeMask, style});
  }
  void polyline(const SoPrimitiveVertex* corners, int count, bool closed,
                const SoPrimitiveStyle& style) override {
    // Copies the half-open range from corners to corners + count; a count of 0 still adds a
    // record, with no corners.
    polylines.push_back({{corners, corners + count}, closed, style});
  }
  void point(const SoPrimitiveVertex& vertex, const SoPrimitiveStyle& style) override {
    points.push_back({vertex, style});
  }
  void camera(const SoCamera& camera, const SbMatrix& toWorld) override {
    cameras.push_back({&camera, toWorld});
  }
  void light(const SoLight& light, const SbMatrix& toWorld) override {
    lights.push_back({&light, toWorld});
  }
};

inline void expectNear(const SbVec3f& actual, const SbVec3f& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

inline void expectColor(const SbColor& actual, const SbColor& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "component " << i;
}

}  // namespace scenetest

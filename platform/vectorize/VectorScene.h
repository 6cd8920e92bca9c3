// VectorScene: the scene as plain world-space primitives, camera and lights, the input of the pipeline.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbMatrix.h"
#include "scene/SbVec3f.h"

#include <cstdint>
#include <vector>

// What a traversal gathers, or what a program builds itself (the benchmark's
// procedural scenes do): the pipeline needs nothing else. Coordinates are
// world coordinates; widths and sizes are in the scene's units (multiples of
// the nominal width, 0 counting as 1).
struct VectorScene {
  struct Triangle {
    SbVec3f points[3];
    // The face's colour before lighting: one per face, since faces are shaded
    // flat (a face with corner colours takes their mean).
    SbColor color;
    // Which sides are sides of the original face (bit 0: p0-p1, bit 1:
    // p1-p2, bit 2: p2-p0); the others are cuts of a polygon into triangles.
    std::uint8_t edgeMask = 7;
    // false: drawn in its own colour, not shaded.
    bool lit = true;
    // Which of its sides are drawn: both, or only its front, the side from
    // which its corners run counter-clockwise (or clockwise). A one-sided
    // face seen from behind is left out, as a renderer that culls back faces
    // leaves it.
    enum Facing : std::uint8_t { BOTH_SIDES, FRONT_COUNTERCLOCKWISE, FRONT_CLOCKWISE };
    Facing facing = BOTH_SIDES;
    // How much of what lies behind it the face hides, 0..1: 1 opaque.
    float alpha = 1;
  };

  // A line through lineVertices[first .. first + count); closed returns to
  // the first vertex.
  struct Polyline {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool closed = false;
    float width = 0;
  };

  struct LineVertex {
    SbVec3f point;
    SbColor color;
  };

  struct Point {
    SbVec3f position;
    SbColor color;
    float size = 0;
  };

  struct Camera {
    enum Kind { PERSPECTIVE, ORTHOGRAPHIC };
    Kind kind = PERSPECTIVE;
    // From the camera's own coordinates (looking down -Z, +Y up) to world
    // coordinates: the node's transform times its position and orientation.
    SbMatrix toWorld;
    float nearDistance = 1;
    float farDistance = 10;
    float aspectRatio = 1;
    float heightAngle = 0.785398f;  // perspective: the whole vertical angle, radians
    float height = 2;               // orthographic: the whole height of the view
  };

  // A light as its node describes it (SoLight and the kinds derived from
  // it), in world coordinates; the fields a kind does not use are ignored.
  struct Light {
    enum Kind { DIRECTIONAL, POINT, SPOT, AMBIENT };
    Kind kind = DIRECTIONAL;
    SbVec3f direction{0, 0, -1};  // where the light travels (directional, spot)
    SbVec3f location{0, 0, 1};    // point, spot
    SbColor color{1, 1, 1};       // colour times intensity
    bool on = true;
    // Constant, linear and quadratic terms of the fall-off with distance
    // (point, spot); all 0 count as no fall-off.
    float attenuation[3] = {1, 0, 0};
    float range = 0;  // point, spot: where the light ends, 0 for nowhere
    float cutOffAngle = 0.785398f;  // spot: radians from the axis to the cone's edge
    float beamWidth = 0.785398f;    // spot: full light within it, fading out to cutOffAngle
    float dropOffRate = 0;          // spot: the exponent of the cosine off the axis
  };

  std::vector<Triangle> triangles;
  std::vector<Polyline> polylines;
  std::vector<LineVertex> lineVertices;
  std::vector<Point> points;
  bool hasCamera = false;
  Camera camera;
  std::vector<Light> lights;

  void clear() { *this = VectorScene(); }
};

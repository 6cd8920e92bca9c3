// SoPrimitiveAction: an action that turns the shapes it traverses into world-space triangles, lines and points.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbMatrix.h"
#include "scene/SbVec3f.h"
#include "scene/SoAction.h"
#include "scene/SbPolygonTriangulator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SoCamera;
class SoLight;

// One corner of a primitive: its place in world coordinates, its colour
// (the material's diffuse colour, per shape, face or vertex as bound) and
// its alpha (1 - the transparency that goes with that colour).
struct SoPrimitiveVertex {
  SbVec3f point;
  SbColor color;
  float alpha = 1;
};

// How the shape that made a primitive is to be drawn.
struct SoPrimitiveStyle {
  float lineWidth = 0;  // of lines, in the scene's width units; 0 is the default width
  float pointSize = 0;  // of points; 0 is the default size
  // false for a material that asks for no lighting: drawn in its own colour.
  bool lit = true;
  // The mean of the primitive's corners' alphas, within 0..1 (for a face
  // cut into triangles, the mean over the whole face): how much of what lies
  // behind a face it hides.
  float alpha = 1;
  // Which sides of a face are drawn, in world coordinates: both, or only its
  // front, the side from which its corners run counter-clockwise (or
  // clockwise); a transform that mirrors turns the way they run.
  enum Facing { BOTH_SIDES, FRONT_COUNTERCLOCKWISE, FRONT_CLOCKWISE };
  Facing facing = BOTH_SIDES;
};

// The traversal gathers transforms, materials, draw styles, coordinates,
// light models, cameras and lights as a scene graph does (separators scope
// them) and hands every shape to the hooks below in world coordinates.
// Faces come as triangles: a polygon of more corners is cut into triangles,
// and edgeMask tells which sides of the triangle are sides of the original
// face (bit 0: v0-v1, bit 1: v1-v2, bit 2: v2-v0), so that edges can be drawn
// without the cuts. A face drawn with the LINES style comes as a closed
// polyline of its sides, with POINTS as its corners.
class SoPrimitiveAction : public SoAction {
public:
  ~SoPrimitiveAction() override;

  // For shape nodes during traversal, in the shape's own coordinates: the
  // action takes them to world coordinates with the current transform and
  // adds the current draw style before it calls the hooks.
  // A triangle drawn with LINES comes as the sides its edgeMask names (a
  // closed polyline when it names all three), with POINTS as its corners.
  void emitTriangle(const SoPrimitiveVertex (&corners)[3], int edgeMask);
  // A face of count corners in order, convex or not: cut into triangles
  // (edge masks of its own sides) when FILLED, the closed polyline of its
  // sides with LINES, its corners with POINTS. Fewer than 3 corners draw
  // nothing.
  void emitPolygon(const SoPrimitiveVertex* corners, int count);
  // count faces of three corners each, corners[3 i .. 3 i + 2]: the same as
  // emitPolygon of each in turn, with the state read once for them all.
  void emitTriangles(const SoPrimitiveVertex* corners, std::size_t count);
  // With POINTS, a polyline comes as its corners. Fewer than 2 corners draw
  // nothing.
  void emitPolyline(const SoPrimitiveVertex* corners, int count, bool closed);
  void emitPoint(const SoPrimitiveVertex& point);
  void emitCamera(const SoCamera& camera);
  void emitLight(const SoLight& light);
  // A shape about to emit faces that make about count triangles when
  // FILLED: a hint, so that an action that keeps them makes room once.
  void expectTriangles(std::size_t count);

protected:
  SoPrimitiveAction();

  virtual void triangle(const SoPrimitiveVertex (&corners)[3], int edgeMask,
                        const SoPrimitiveStyle& style);
  virtual void polyline(const SoPrimitiveVertex* corners, int count, bool closed,
                        const SoPrimitiveStyle& style);
  virtual void point(const SoPrimitiveVertex& point, const SoPrimitiveStyle& style);
  // Every camera and light reached, in traversal order, with the matrix from
  // its own coordinates to world coordinates.
  virtual void camera(const SoCamera& camera, const SbMatrix& toWorld);
  virtual void light(const SoLight& light, const SbMatrix& toWorld);
  // About count more triangles are coming (expectTriangles).
  virtual void reserveTriangles(std::size_t count);

  // The style the hooks get for the shape being traversed: widths from the
  // draw style, lit unless the light model is BASE_COLOR or the material is
  // emissive only, alpha the mean of the count corners', facing from the
  // shape hints (one-sided for a SOLID of known vertex ordering).
  SoPrimitiveStyle getStyle(const SoPrimitiveVertex* corners, int count) const;

private:
  static SoPrimitiveVertex toWorld(const SbMatrix& matrix, const SoPrimitiveVertex& corner);
  void drawTriangle(const SoPrimitiveVertex (&corners)[3], int edgeMask, int drawStyle,
                    const SoPrimitiveStyle& style);
  void drawPolyline(const SoPrimitiveVertex* corners, int count, bool closed, int drawStyle,
                    const SoPrimitiveStyle& style);

  // What the state says of the style and transform, for every emit, read
  // again only when its stamp changes: a shape emits many faces under one
  // state.
  struct Current {
    std::uint64_t stamp = 0;
    int drawStyle = 0;
    SoPrimitiveStyle style;  // its alpha aside
    const SbMatrix* matrix = nullptr;
  };
  const Current& current() const;
  mutable Current now;

  // Work space of emitPolygon and emitPolyline.
  std::vector<SoPrimitiveVertex> worldCorners;
  std::vector<SbVec3f> objectPoints;
  std::vector<SbPolygonTriangulator::Triangle> pieces;
  SbPolygonTriangulator triangulator;
};

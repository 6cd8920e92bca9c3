// SoPrimitiveAction: takes shapes' primitives to world coordinates and applies the draw style before the hooks.
#include "scene/SoPrimitiveAction.h"

#include "scene/SoCamera.h"
#include "scene/SoDrawStyleElement.h"
#include "scene/SoLight.h"
#include "scene/SoLightModelElement.h"
#include "scene/SoMaterialElement.h"
#include "scene/SoModelMatrixElement.h"
#include "scene/SoShapeHintsElement.h"
#include "scene/SoState.h"

#include <algorithm>
#include <cmath>

// Shapes hand over primitives in their own coordinates, and the emit methods multiply the corners
// by the current model matrix, work out a style and call the virtual hooks, which do nothing until
// a subclass overrides them. Draw style, matrix and facing come from current(), a cache keyed by
// the state's stamp, and drawTriangle and drawPolyline pick the hook by draw style. The work
// vectors are members refilled by later calls, so a hook must copy corners it wants to keep and
// must not emit on the same action.
SoPrimitiveAction::SoPrimitiveAction() = default;

SoPrimitiveAction::~SoPrimitiveAction() = default;

void SoPrimitiveAction::triangle(const SoPrimitiveVertex (&)[3], int, const SoPrimitiveStyle&) {}

void SoPrimitiveAction::polyline(const SoPrimitiveVertex*, int, bool, const SoPrimitiveStyle&) {}

void SoPrimitiveAction::point(const SoPrimitiveVertex&, const SoPrimitiveStyle&) {}

void SoPrimitiveAction::camera(const SoCamera&, const SbMatrix&) {}

void SoPrimitiveAction::light(const SoLight&, const SbMatrix&) {}

void SoPrimitiveAction::reserveTriangles(std::size_t) {}

void SoPrimitiveAction::expectTriangles(std::size_t count) {
  // With LINES or POINTS no face reaches the triangle hook, so room made for triangles would go
  // unused.
  if (current().drawStyle == SoDrawStyle::FILLED) reserveTriangles(count);
}

const SoPrimitiveAction::Current& SoPrimitiveAction::current() const {
  const SoState* state = getState();
  // Stamps are handed out from 1 up, so the initial 0 matches no state and the first call fills
  // the cache. A different state misses too, because no two share a stamp.
  if (now.stamp == state->getStamp()) return now;
  const SoDrawStyleElement& drawStyle = SoDrawStyleElement::get(state);
  now.stamp = state->getStamp();
  now.drawStyle = drawStyle.style;
  // Starting from a fresh style puts facing back to BOTH_SIDES, which stays unless the hints below
  // are one-sided.
  now.style = SoPrimitiveStyle();
  now.style.lineWidth = drawStyle.lineWidth;
  now.style.pointSize = drawStyle.pointSize;
  now.style.lit = SoLightModelElement::get(state) == SoLightModel::PHONG &&
                  SoMaterialElement::get(state).isLit();
  // The pointer leads into an element the state holds. Replacing or popping that element changes
  // the stamp, so the pointer is fetched again before its next use.
  now.matrix = &SoModelMatrixElement::get(state);
  const SoShapeHintsElement& hints = SoShapeHintsElement::get(state);
  if (hints.oneSided()) {
    // A negative determinant mirrors, which reverses the way corners run: COUNTERCLOCKWISE under a
    // scale of (-1, 1, 1) gives true == false, hence FRONT_CLOCKWISE, while CLOCKWISE under it
    // becomes FRONT_COUNTERCLOCKWISE.
    const bool counterClockwise =
        (hints.vertexOrdering == SoShapeHints::COUNTERCLOCKWISE) == !(now.matrix->det3() < 0);
    now.style.facing = counterClockwise ? SoPrimitiveStyle::FRONT_COUNTERCLOCKWISE : SoPrimitiveStyle::FRONT_CLOCKWISE;
  }
  return now;
}

// Corners of one alpha give it exactly, so an opaque face stays at 1.
SoPrimitiveStyle SoPrimitiveAction::getStyle(const SoPrimitiveVertex* corners, int count) const {
  SoPrimitiveStyle style = current().style;
  // NaN counts as opaque; clamp alone would let it through into the sum.
  auto bounded = [](float alpha) { return std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f); };
  if (count < 1) return style;
  bool same = true;
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    same = same && corners[i].alpha == corners[0].alpha;
    sum += bounded(corners[i].alpha);
  }
  // Alphas of 1, 0.5 and 0 give 1.5 / 3 = 0.5, and an alpha of 2 counts as 1. NaN never equals
  // itself, so such corners take the mean, each adding 1.
  style.alpha = same ? bounded(corners[0].alpha) : static_cast<float>(sum / count);
  return style;
}

SoPrimitiveVertex SoPrimitiveAction::toWorld(const SbMatrix& matrix,
                                             const SoPrimitiveVertex& corner) {
  return {matrix.multVecMatrix(corner.point), corner.color, corner.alpha};
}

void SoPrimitiveAction::drawTriangle(const SoPrimitiveVertex (&corners)[3], int edgeMask,
                                     int drawStyle, const SoPrimitiveStyle& style) {
  // Higher bits are dropped so that the comparisons with 7 and 0 below see the three sides only.
  edgeMask &= 7;
  switch (drawStyle) {
    case SoDrawStyle::FILLED:
      triangle(corners, edgeMask, style);
      return;
    case SoDrawStyle::LINES: {
      if (edgeMask == 7) {
        polyline(corners, 3, true, style);
        return;
      }
      if (edgeMask == 0) return;
      // With a side missing, the sides left form one open run: start after
      // the missing side (side i runs from corner i to corner i + 1).
      int start = 0;
      while (!((edgeMask >> start) & 1) || ((edgeMask >> (start + 2) % 3) & 1)) ++start;
      // Mask 5 (sides 0 and 2) stops the search at start 2, since side 2 is there and side 1 is
      // not; the run is then corners 2, 0, 1. Mask 2 gives start 1 and the run 1, 2.
      SoPrimitiveVertex run[3];
      int count = 0;
      run[count++] = corners[start];
      for (int side = start; ((edgeMask >> side % 3) & 1) && count < 3; ++side)
        run[count++] = corners[(side + 1) % 3];
      polyline(run, count, false, style);
      return;
    }
    // The corners are drawn whatever edgeMask says, even when it is 0.
    default:
      for (const SoPrimitiveVertex& corner : corners) point(corner, style);
      return;
  }
}

void SoPrimitiveAction::drawPolyline(const SoPrimitiveVertex* corners, int count, bool closed,
                                     int drawStyle, const SoPrimitiveStyle& style) {
  // Any other style, FILLED included, draws the line itself, as a polyline has no inside to fill.
  if (drawStyle == SoDrawStyle::POINTS) {
    for (int i = 0; i < count; ++i) point(corners[i], style);
    return;
  }
  polyline(corners, count, closed, style);
}

void SoPrimitiveAction::emitTriangle(const SoPrimitiveVertex (&corners)[3], int edgeMask) {
  const SbMatrix& matrix = *current().matrix;
  const SoPrimitiveVertex world[3] = {toWorld(matrix, corners[0]), toWorld(matrix, corners[1]),
                                      toWorld(matrix, corners[2])};
  // getStyle reads only the alphas, which toWorld copies unchanged, so the untransformed corners
  // serve as well.
  drawTriangle(world, edgeMask, current().drawStyle, getStyle(corners, 3));
}

void SoPrimitiveAction::emitPolygon(const SoPrimitiveVertex* corners, int count) {
  if (count < 3) return;
  const int drawStyle = current().drawStyle;
  // Taken once over the whole face, so that its pieces share one alpha and the cuts do not show as
  // steps in transparency.
  const SoPrimitiveStyle style = getStyle(corners, count);
  const SbMatrix& matrix = *current().matrix;
  // A triangle needs no cutting, and all its sides belong to the face, hence mask 7.
  if (count == 3) {
    const SoPrimitiveVertex world[3] = {toWorld(matrix, corners[0]), toWorld(matrix, corners[1]),
                                        toWorld(matrix, corners[2])};
    drawTriangle(world, 7, drawStyle, style);
    return;
  }
  worldCorners.clear();
  for (int i = 0; i < count; ++i) worldCorners.push_back(toWorld(matrix, corners[i]));
  if (drawStyle != SoDrawStyle::FILLED) {
    drawPolyline(worldCorners.data(), count, true, drawStyle, style);
    return;
  }
  // Cut in the shape's own coordinates: the polygon is planar there, and a
  // transform cannot make a cut differ from one made in world coordinates.
  objectPoints.clear();
  for (int i = 0; i < count; ++i) objectPoints.push_back(corners[i].point);
  pieces.clear();
  triangulator.triangulate(objectPoints.data(), count, pieces);
  // Piece corners are indices into objectPoints; worldCorners was filled in the same order, so the
  // same indices pick the transformed corners.
  for (const SbPolygonTriangulator::Triangle& piece : pieces) {
    const SoPrimitiveVertex world[3] = {worldCorners[piece.corners[0]],
                                        worldCorners[piece.corners[1]],
                                        worldCorners[piece.corners[2]]};
    triangle(world, piece.edgeMask, style);
  }
}

void SoPrimitiveAction::emitTriangles(const SoPrimitiveVertex* corners, std::size_t count) {
  const Current& now = current();
  if (now.drawStyle != SoDrawStyle::FILLED) {
    // emitPolygon already sorts out LINES and POINTS for three corners.
    for (std::size_t i = 0; i < count; ++i) emitPolygon(corners + 3 * i, 3);
    return;
  }
  const SbMatrix& matrix = *now.matrix;
  for (std::size_t i = 0; i < count; ++i) {
    const SoPrimitiveVertex* face = corners + 3 * i;
    const SoPrimitiveVertex world[3] = {toWorld(matrix, face[0]), toWorld(matrix, face[1]),
                                        toWorld(matrix, face[2])};
    triangle(world, 7, getStyle(face, 3));
  }
}

void SoPrimitiveAction::emitPolyline(const SoPrimitiveVertex* corners, int count, bool closed) {
  if (count < 2) return;
  const SbMatrix& matrix = *current().matrix;
  worldCorners.clear();
  for (int i = 0; i < count; ++i) worldCorners.push_back(toWorld(matrix, corners[i]));
  drawPolyline(worldCorners.data(), count, closed, current().drawStyle, getStyle(corners, count));
}

void SoPrimitiveAction::emitPoint(const SoPrimitiveVertex& corner) {
  // Only the style's alpha is bounded to 0..1; the vertex carries the corner's alpha as given.
  point(toWorld(*current().matrix, corner), getStyle(&corner, 1));
}

void SoPrimitiveAction::emitCamera(const SoCamera& cam) {
  // The hook gets a reference into the traversal state, so it must copy the matrix to use it after
  // the traversal moves on.
  camera(cam, *current().matrix);
}

void SoPrimitiveAction::emitLight(const SoLight& source) {
  light(source, *current().matrix);
}

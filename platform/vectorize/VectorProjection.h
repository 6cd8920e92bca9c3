// VectorProjection: the scene seen through the view: clipped, shaded, and laid onto the raster's pixel grid.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbVec2f.h"
#include "vectorize/VectorRasterFrame.h"
#include "vectorize/VectorScene.h"
#include "vectorize/VectorView.h"

#include <cstdint>
#include <vector>

// Screen coordinates are pixels of the hidden-surface raster (x right, y up,
// 0 .. rasterWidth and 0 .. rasterHeight over the frame), kept as floats so
// that the geometry stays exact to far below a pixel; depth is
// VectorView::depth, which grows away from the eye and is linear across a
// face. Everything here lies inside the view volume: faces were clipped in
// clip space and cut into triangles, lines cut into their inner parts.
class VectorProjection {
public:
  struct Triangle {
    float x[3], y[3], depth[3];
  };
  struct Segment {
    float x[2], y[2], depth[2];
  };
  // Consecutive segments [firstSegment, + segmentCount) of one line, each
  // starting where the one before ends.
  struct Stroke {
    std::uint32_t firstSegment = 0;
    std::uint32_t segmentCount = 0;
    bool closed = false;
    SbColor color;
    float width = 1;  // multiples of the nominal width
    // A side of a face seen from behind (backSidesHidden): drawn only where
    // faces hide it.
    bool hiddenOnly = false;
  };
  struct Point {
    float x, y, depth;
    SbColor color;
    float size;  // multiples of the nominal width
  };

  // faceEdges: also the sides of faces that edgeMask marks, each once, as
  // strokes in the face's own colour, for drawings that outline faces.
  // rasterLongSide: the number of pixels along the longer side of the frame.
  // threads: how many to use (faces, lines and sides by chunks, joined in
  // order); the result is the same for any.
  void build(const VectorScene& scene, const VectorView& view, int rasterLongSide,
             bool faceEdges, int threads = 1);

  // For faceEdges in a drawing that dashes what faces hide: the sides of a
  // one-sided face seen from behind are kept too, hiddenOnly, so that the
  // back edges of a solid come out dashed; otherwise they are left out with
  // the face.
  bool backSidesHidden = false;
  // The marks of the faces' sides that build takes for faceEdges instead of
  // each face's edgeMask, one per face of the scene; nullptr: the faces' own.
  const std::uint8_t* edgeMasks = nullptr;
  // The part of the view the raster covers, for build to map onto it; the
  // whole view unless set. Nothing of the scene may lie outside it.
  VectorRasterFrame frame;

  // A raster point in picture millimetres.
  SbVec2f toPicture(double x, double y) const {
    return SbVec2f(static_cast<float>(left + x * pixelWidth),
                   static_cast<float>(bottom + y * pixelHeight));
  }

  int rasterWidth = 1, rasterHeight = 1;
  double left = 0, bottom = 0, pixelWidth = 1, pixelHeight = 1;  // picture mm
  std::vector<Triangle> triangles;
  std::vector<SbColor> colors;  // one per triangle, shaded
  std::vector<Segment> segments;
  std::vector<Stroke> strokes;
  std::vector<Point> points;
  // The largest |depth| of anything kept, the scale of depth tolerances.
  double depthScale = 0;

private:
  // Normalised device coordinates to raster pixels: x = (ndc + 1) / 2 - origin, times scale.
  double originX = 0, originY = 0, scaleX = 1, scaleY = 1;
  // What lines give, made apart and then appended.
  struct Lines {
    std::vector<Segment> segments;
    std::vector<Stroke> strokes;  // firstSegment into segments here
    std::vector<Point> points;
    double depthScale = 0;
  };
  // Calls add(i, lines) for i in [0, count) by chunks on the threads and
  // appends the chunks' lines in order.
  template <class Add>
  void addPolylines(const VectorView& view, int threads, std::size_t count, Add&& add);
  // faceSide: a side of a face, of which nothing is kept that is seen end on.
  void addPolyline(const VectorView& view, const VectorScene::LineVertex* vertices, int count,
                   bool closed, float width, bool faceSide, Lines& out) const;
  // scale: raised to the depth's magnitude.
  bool toScreen(const VectorView& view, const double clip[4], float& x, float& y, float& depth,
                double& scale) const;
};

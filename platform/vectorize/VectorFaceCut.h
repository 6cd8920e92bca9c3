// VectorFaceCut: one face against the faces nearest around it: whether it shows at all, and the polygons it is painted as.
#pragma once

#include "vectorize/VectorConvexPolygon.h"
#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorFaceSet.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorSideNeighbours.h"

#include <cstdint>
#include <vector>

// The occluders of a face are the faces nearest at the raster's pixel
// centres within a pixel of it, and where those leave some of it, within
// three pixels. Each is cut by the face's plane in screen
// space (where depth is linear) and its part in front is subtracted from the
// face with convex polygon differences: what remains are disjoint convex
// pieces, right for faces that cross each other or overlap in a cycle. A
// face with many parts in front of it is split into rectangles of the
// raster first, each with the occluders seen in it; occluders in its plane
// or behind it never split it.
//
// A face nearest at none of its pixel centres may still show between them
// (beside the edge of what hides it, at a fold of a surface seen edge on,
// at any zoom finer than the raster). It is dropped only where the parts in
// front of it cover it: proved without cutting when some point of it is
// covered and every side of those parts that crosses it is one that two
// occluders wholly in front share, lying on either side of it (the cover
// grows across such sides, VectorSideNeighbours), else by cutting. A face
// that ties at its pixel centres with one drawn before it (the same plane)
// is hidden there, as in the raster. For a painter such a face is looked at
// in one pass over its occluders within a pixel and those painted before it
// within three: untouched by the fronts painted before it, it is painted
// whole if a point of it lies clear of the fronts painted after it within a
// pixel (those further out cover what they are in front of when painted);
// one they cut is cut the long way.
//
// Depths are compared with VectorHiddenSurface's tolerance.
//
// What a face that shows is painted as depends on the writer. One that
// cannot paint over gets the visible pieces, disjoint. A painter gets the
// face less the parts in front of it of the occluders painted before it
// (lower rank): those painted after it cover the rest, so most faces go
// whole, and at each pixel centre the face painted last is the nearest.
class VectorFaceCut {
public:
  enum Outcome { HIDDEN, WHOLE, PIECES };

  // rank: each face's place in painting order.
  // neighbours: the sides that the faces nearest at some centre share.
  VectorFaceCut(const VectorProjection& projection, const VectorDepthRaster& raster,
                const VectorSideNeighbours& neighbours, const std::vector<std::uint32_t>& rank,
                bool overpaint);

  // covered, owned: the pixel centres the face covers, and those where it is
  // nearest. PIECES fills pieces (counter-clockwise, raster pixels).
  Outcome cut(std::uint32_t id, std::uint32_t covered, std::uint32_t owned,
              std::vector<VectorConvexPolygon>& pieces);

private:
  struct Box {
    int x0, y0, x1, y1;  // pixels [x0, x1) x [y0, y1)
    bool splittable() const;
  };
  // What the raster shows around the face in a box.
  struct Seen {
    std::vector<std::uint32_t> occluders;
    bool own = false;      // the face is nearest at one of its centres here
    bool tied = false;     // a centre it covers is a face's of the same plane
    bool covered = false;  // at a centre it covers, the nearest face is in front of it
    double sampleX = 0, sampleY = 0;
  };
  struct Bounds {
    double x0, y0, x1, y1;
    bool overlaps(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  static Bounds boundsOf(const std::vector<VectorConvexPolygon::Point>& corners);
  static Bounds boundsOf(const std::vector<VectorConvexPolygon>& pieces);
  // The part of an occluder in front of the face's plane: a triangle cut
  // by a line has at most four corners.
  struct Front {
    VectorConvexPolygon::Point corners[4];  // counter-clockwise
    int count = 0;
    Bounds bounds{0, 0, 0, 0};
    bool full = false;  // all of the occluder
    std::uint32_t face = 0;
  };

  void setUp(std::uint32_t id);
  // The occluders within reach of the face in a box (centres: and what the
  // pixel centres it covers show); more: added to what seen holds; earlier:
  // only those painted before the face.
  void look(const Box& box, bool centres, double reach, bool more, Seen& seen, bool earlier = false);
  // As a look within the near reach, then the faces painted before the
  // face met only within the far reach added to it, in one pass; returns
  // how many were met within the near reach.
  std::size_t lookNearAndFar(const Box& box, Seen& seen);
  // What the pixel centres the face covers in a box show.
  void lookAtCentres(const Box& box, Seen& seen);
  // The centres of row y within reach of the face in a box, [first, last];
  // false when there are none.
  bool reachOnRow(const Box& box, int y, double reach, int& first, int& last) const;
  // Adds the faces nearest at centres first .. last of row y not yet in into.
  void gather(int y, int first, int last, bool earlier, VectorFaceSet& into,
              std::vector<std::uint32_t>& occluders);
  static Box half(const Box& box, bool second);
  // fronts: those of occluders[from, end); append: added to those there.
  void takeFronts(const std::vector<std::uint32_t>& occluders, std::size_t from);
  // within: only those of occluders whose box overlaps it.
  void takeFronts(const std::vector<std::uint32_t>& occluders, std::size_t from, std::size_t end,
                  bool append, const Bounds* within = nullptr);
  // For a painter, a face nearest at no centre in one pass over its
  // occluders within the far reach: hidden where it ties, its cover is
  // proved or the fronts painted before it take all of it; where they take
  // nothing, whole if it shows past the later fronts within the near reach
  // and hidden if not. False, with nothing decided, for a face they cut and
  // for one with too many fronts, which is cut region by region instead.
  bool paintNearestNowhere(std::vector<VectorConvexPolygon>& pieces, Outcome& outcome);
  void visibleParts(const Box& box, bool whole, std::vector<VectorConvexPolygon>& out);
  // False when the face is painted whole.
  bool paintedParts(std::vector<VectorConvexPolygon>& out);
  void earlierParts(const Box& box, bool whole, std::vector<VectorConvexPolygon>& out);
  // Whether the fronts, and the faces that continue them across their
  // sides, cover the whole region, given that a point of it is covered.
  bool coverHides(const VectorConvexPolygon& region);
  // The side of a face between two of its corners.
  int sideOf(std::uint32_t face, const VectorConvexPolygon::Point& from,
             const VectorConvexPolygon::Point& to) const;
  // Whether a front has the side the other way round, so it lies beyond it.
  static bool runsBack(const Front& front, const VectorConvexPolygon::Point& from,
                       const VectorConvexPolygon::Point& to);
  // Whether another face lies in this one's plane.
  bool coplanar(std::uint32_t other) const;
  // Takes the fronts from the pieces; pieces smaller than smallest are let go.
  void subtract(std::vector<VectorConvexPolygon>& pieces, double smallest);
  // Whether something of the pieces is left when the fronts are taken away.
  bool showsPast(const std::vector<VectorConvexPolygon>& pieces, double smallest);
  // Whether a piece lies wholly outside one side of a front: they share no
  // area, though they may touch.
  static bool apart(const VectorConvexPolygon& piece, const Bounds& bounds, const Front& front);
  // The part of an occluder in front of the face's plane; false when none.
  bool inFront(std::uint32_t occluder, Front& front) const;
  // The depth of the face's plane.
  double depthAt(double x, double y) const { return a * x + b * y + c; }

  const VectorProjection& projection;
  const VectorDepthRaster& raster;
  const VectorSideNeighbours& neighbours;
  const std::vector<std::uint32_t>& rank;
  bool overpaint;
  // Faces already taken for the box being looked at.
  VectorFaceSet taken;
  // Those met only beyond the near reach, for lookNearAndFar.
  VectorFaceSet farTaken;
  std::vector<std::uint32_t> farOnly;
  std::vector<Front> fronts;
  // The faces of the cover being proved.
  std::vector<Front> cover;
  VectorFaceSet coverFaces;
  std::vector<VectorConvexPolygon> scratch, showScratch;
  std::vector<Bounds> pieceBounds, scratchBounds;
  std::vector<Front> later;
  VectorConvexPolygon cutter;

  // The face being cut.
  std::uint32_t id = 0;
  const VectorProjection::Triangle* triangle = nullptr;
  double a = 0, b = 0, c = 0, tolerance = 0;
  bool planar = false;  // false for a triangle seen edge-on, which shows nothing
  bool sliver = false;  // it covers no pixel centre
  VectorConvexPolygon shape;
  Box box{0, 0, 0, 0};
  // Its sides as unit normals inward: n . p + e >= 0 inside.
  double nx[3] = {0, 0, 0}, ny[3] = {0, 0, 0}, ne[3] = {0, 0, 0};
};

// VectorFaceCut: the occluders a face has in the raster, the proof that a cover hides it, and the convex differences that cut it.
#include "vectorize/VectorFaceCut.h"

#include "vectorize/VectorHiddenSurface.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = VectorConvexPolygon::Point;

// Pieces smaller than this (square pixels) are slivers of rounding; for a
// face that covers no pixel centre, a ten-thousandth of it.
constexpr double minArea = 1e-4;
// Parts in front a face is cut by in one go before it is split into regions.
constexpr std::size_t maxFronts = 24;
// Faces a cover may grow to before the proof gives up and cuts instead.
constexpr std::size_t maxCover = 64;
// Regions are not split below this many pixels on a side.
constexpr int minRegion = 4;
// Occluders are the faces nearest at pixel centres this close to the face
// (pixels); where they leave some of it, those a little further out too.
constexpr double nearReach = 1.0, farReach = 3.0;

bool sameCorner(const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; }

bool strictlyInside(const Point* corners, int n, double x, double y) {
  for (int i = 0; i < n; ++i) {
    const Point& p = corners[i];
    const Point& q = corners[(i + 1) % n];
    if ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x) <= 0) return false;
  }
  return n >= 3;
}

// Whether the segment p q passes through the inside of a counter-clockwise
// convex polygon (not only along or outside its sides).
bool crossesInside(const VectorConvexPolygon& polygon, const Point& p, const Point& q) {
  double t0 = 0, t1 = 1;
  std::size_t n = polygon.corners.size();
  for (std::size_t i = 0; i < n && t0 < t1; ++i) {
    const Point& a = polygon.corners[i];
    const Point& b = polygon.corners[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y;
    // Inside by more than a hair of the side's length.
    double margin = 1e-9 * (std::fabs(dx) + std::fabs(dy));
    double ep = dx * (p.y - a.y) - dy * (p.x - a.x) - margin;
    double eq = dx * (q.y - a.y) - dy * (q.x - a.x) - margin;
    if (ep <= 0 && eq <= 0) return false;
    if (ep < 0) t0 = std::max(t0, ep / (ep - eq));
    if (eq < 0) t1 = std::min(t1, ep / (ep - eq));
  }
  return t1 - t0 > 1e-12;
}

}  // namespace

VectorFaceCut::Bounds VectorFaceCut::boundsOf(const std::vector<Point>& corners) {
  Bounds b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Point& p : corners) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

bool VectorFaceCut::Box::splittable() const { return x1 - x0 > minRegion || y1 - y0 > minRegion; }

VectorFaceCut::VectorFaceCut(const VectorProjection& projection, const VectorDepthRaster& raster,
                             const VectorSideNeighbours& neighbours,
                             const std::vector<std::uint32_t>& rank, bool overpaint)
    : projection(projection), raster(raster), neighbours(neighbours), rank(rank),
      overpaint(overpaint) {}

void VectorFaceCut::setUp(std::uint32_t face) {
  id = face;
  triangle = &projection.triangles[face];
  const VectorProjection::Triangle& t = *triangle;
  planar = VectorHiddenSurface::depthPlane(t, a, b, c);
  tolerance = VectorHiddenSurface::depthTolerance(a, b, projection.depthScale);
  shape.corners.assign({Point{t.x[0], t.y[0]}, Point{t.x[1], t.y[1]}, Point{t.x[2], t.y[2]}});
  shape.makeCounterClockwise();
  for (int k = 0; k < 3; ++k) {
    const Point& p = shape.corners[k];
    const Point& q = shape.corners[(k + 1) % 3];
    double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
    if (length == 0) length = 1;
    nx[k] = -dy / length;
    ny[k] = dx / length;
    ne[k] = -(nx[k] * p.x + ny[k] * p.y);
  }
  box.x0 = static_cast<int>(std::floor(std::min({t.x[0], t.x[1], t.x[2]})));
  box.y0 = static_cast<int>(std::floor(std::min({t.y[0], t.y[1], t.y[2]})));
  box.x1 = static_cast<int>(std::ceil(std::max({t.x[0], t.x[1], t.x[2]}))) + 1;
  box.y1 = static_cast<int>(std::ceil(std::max({t.y[0], t.y[1], t.y[2]}))) + 1;
}

VectorFaceCut::Outcome VectorFaceCut::cut(std::uint32_t face, std::uint32_t covered,
                                          std::uint32_t owned, std::vector<VectorConvexPolygon>& pieces) {
  pieces.clear();
  setUp(face);
  if (!planar) return HIDDEN;
  sliver = covered == 0;
  if (!overpaint) {
    visibleParts(box, true, pieces);
    return pieces.empty() ? HIDDEN : PIECES;
  }
  if (owned == 0) {
    Outcome outcome;
    if (paintNearestNowhere(pieces, outcome)) return outcome;
    // Nearest at no centre: it is painted only if it shows somewhere.
    pieces.clear();
    visibleParts(box, true, pieces);
    if (pieces.empty()) return HIDDEN;
    pieces.clear();
  }
  if (!paintedParts(pieces)) return WHOLE;
  return pieces.empty() ? HIDDEN : PIECES;
}

void VectorFaceCut::lookAtCentres(const Box& region, Seen& seen) {
  raster.forEachCovered(*triangle, region.x0, region.y0, region.x1, region.y1, [&](int x, int y) {
    std::uint32_t other = raster.face(x, y);
    if (other == id) {
      seen.own = true;
      return;
    }
    if (other == VectorDepthRaster::none) return;
    double cx = x + 0.5, cy = y + 0.5;
    if (!(raster.depthAt(x, y) < depthAt(cx, cy) - tolerance)) {
      // Nearer by no more than the tolerance: a face in the same plane,
      // drawn before this one, or a neighbour where the surface folds.
      if (coplanar(other)) seen.tied = true;
    } else if (!seen.covered) {
      seen.covered = true;
      seen.sampleX = cx;
      seen.sampleY = cy;
    }
  });
}

bool VectorFaceCut::reachOnRow(const Box& region, int y, double reach, int& first, int& last) const {
  // The centres on the row inside all three sides moved out by reach.
  int margin = static_cast<int>(std::ceil(reach));
  double cy = y + 0.5, low = region.x0 - margin + 0.5, high = region.x1 + margin - 0.5;
  for (int k = 0; k < 3; ++k) {
    double rest = ny[k] * cy + ne[k] + reach;  // nx x + rest >= 0
    if (nx[k] > 0)
      low = std::max(low, -rest / nx[k]);
    else if (nx[k] < 0)
      high = std::min(high, -rest / nx[k]);
    else if (rest < 0)
      high = low - 1;
  }
  first = std::max(0, static_cast<int>(std::ceil(low - 0.5)));
  last = std::min(raster.width() - 1, static_cast<int>(std::floor(high - 0.5)));
  return first <= last;
}

void VectorFaceCut::gather(int y, int first, int last, bool earlier, VectorFaceSet& into,
                           std::vector<std::uint32_t>& occluders) {
  // A face is nearest at runs of centres on a row: one look at each run.
  std::uint32_t before = VectorDepthRaster::none;
  for (int x = first; x <= last; ++x) {
    std::uint32_t other = raster.face(x, y);
    if (other == before) continue;
    before = other;
    if (other == VectorDepthRaster::none || other == id) continue;
    if (earlier && rank[other] > rank[id]) continue;
    if (!into.insert(other)) continue;
    occluders.push_back(other);
  }
}

void VectorFaceCut::look(const Box& region, bool centres, double reach, bool more, Seen& seen,
                         bool earlier) {
  if (!more) {
    seen = Seen();
    taken.clear();
  }
  if (centres) lookAtCentres(region, seen);
  // The faces nearest at the centres within reach of the face, row by row.
  int margin = static_cast<int>(std::ceil(reach));
  int y0 = std::max(0, region.y0 - margin), y1 = std::min(raster.height(), region.y1 + margin);
  int first, last;
  for (int y = y0; y < y1; ++y)
    if (reachOnRow(region, y, reach, first, last)) gather(y, first, last, earlier, taken, seen.occluders);
}

std::size_t VectorFaceCut::lookNearAndFar(const Box& region, Seen& seen) {
  // One pass over the far reach: the occluders met within the near reach
  // first, in the order met there, then those painted before the face met
  // only further out.
  seen = Seen();
  taken.clear();
  farTaken.clear();
  farOnly.clear();
  lookAtCentres(region, seen);
  const int nearMargin = static_cast<int>(std::ceil(nearReach)), farMargin = static_cast<int>(std::ceil(farReach));
  int y0 = std::max(0, region.y0 - farMargin), y1 = std::min(raster.height(), region.y1 + farMargin);
  for (int y = y0; y < y1; ++y) {
    int first, last;
    if (!reachOnRow(region, y, farReach, first, last)) continue;
    int nearFirst = last + 1, nearLast = last;
    bool nearRow = y >= region.y0 - nearMargin && y < region.y1 + nearMargin &&
                   reachOnRow(region, y, nearReach, nearFirst, nearLast);
    if (!nearRow) {
      gather(y, first, last, true, farTaken, farOnly);
      continue;
    }
    gather(y, first, nearFirst - 1, true, farTaken, farOnly);
    gather(y, nearFirst, nearLast, false, taken, seen.occluders);
    gather(y, nearLast + 1, last, true, farTaken, farOnly);
  }
  const std::size_t near = seen.occluders.size();
  for (std::uint32_t other : farOnly)
    if (!taken.contains(other)) {
      taken.insert(other);
      seen.occluders.push_back(other);
    }
  return near;
}

bool VectorFaceCut::paintNearestNowhere(std::vector<VectorConvexPolygon>& pieces, Outcome& outcome) {
  // The occluders within the near reach, then those painted before the
  // face within the far one.
  Seen seen;
  const std::size_t near = lookNearAndFar(box, seen);
  takeFronts(seen.occluders, 0, near, false);
  // A face with many in front of it is split into regions the long way.
  if (fronts.size() > maxFronts) return false;
  if (seen.tied) {
    outcome = HIDDEN;
    return true;
  }
  bool pointCovered = seen.covered;
  if (!pointCovered) {
    double cx = (shape.corners[0].x + shape.corners[1].x + shape.corners[2].x) / 3;
    double cy = (shape.corners[0].y + shape.corners[1].y + shape.corners[2].y) / 3;
    for (const Front& front : fronts)
      if (strictlyInside(front.corners, front.count, cx, cy)) pointCovered = true;
  }
  if (pointCovered && coverHides(shape)) {
    outcome = HIDDEN;
    return true;
  }
  // What is painted: the face less the parts in front of it of those
  // painted before it; untouched by those, it is painted whole if it shows
  // past those painted after it within the near reach.
  later.clear();
  std::size_t kept = 0;
  for (const Front& front : fronts) {
    if (rank[front.face] > rank[id])
      later.push_back(front);
    else
      fronts[kept++] = front;
  }
  fronts.resize(kept);
  const Bounds faceBox = boundsOf(shape.corners);
  takeFronts(seen.occluders, near, seen.occluders.size(), true, &faceBox);
  if (fronts.size() > 4 * maxFronts) return false;
  const double smallest = sliver ? minArea * 1e-4 : minArea;
  pieces.assign(1, shape);
  subtract(pieces, smallest);
  if (pieces.empty()) {
    outcome = HIDDEN;
    return true;
  }
  bool untouched = pieces.size() == 1 && pieces[0].corners.size() == 3 &&
                   std::equal(pieces[0].corners.begin(), pieces[0].corners.end(), shape.corners.begin(), sameCorner);
  // Pieces are painted only where they show, which the long way tells.
  if (!untouched) return false;
  std::swap(fronts, later);
  outcome = showsPast(pieces, smallest) ? WHOLE : HIDDEN;
  pieces.clear();
  return true;
}

void VectorFaceCut::takeFronts(const std::vector<std::uint32_t>& occluders, std::size_t from) {
  takeFronts(occluders, from, occluders.size(), false);
}

void VectorFaceCut::takeFronts(const std::vector<std::uint32_t>& occluders, std::size_t from,
                               std::size_t end, bool append, const Bounds* within) {
  if (!append) fronts.clear();
  Front front;
  for (std::size_t i = from; i < end; ++i) {
    // A front lies in its occluder, so one whose box misses what it is to
    // cut cuts nothing: it is not made.
    if (within) {
      const VectorProjection::Triangle& o = projection.triangles[occluders[i]];
      const Bounds box{std::min({o.x[0], o.x[1], o.x[2]}), std::min({o.y[0], o.y[1], o.y[2]}),
                       std::max({o.x[0], o.x[1], o.x[2]}), std::max({o.y[0], o.y[1], o.y[2]})};
      if (!box.overlaps(*within)) continue;
    }
    if (inFront(occluders[i], front)) fronts.push_back(front);
  }
}

VectorFaceCut::Bounds VectorFaceCut::boundsOf(const std::vector<VectorConvexPolygon>& pieces) {
  Bounds b = boundsOf(pieces[0].corners);
  for (const VectorConvexPolygon& piece : pieces) {
    const Bounds p = boundsOf(piece.corners);
    b = Bounds{std::min(b.x0, p.x0), std::min(b.y0, p.y0), std::max(b.x1, p.x1), std::max(b.y1, p.y1)};
  }
  return b;
}

VectorFaceCut::Box VectorFaceCut::half(const Box& region, bool second) {
  Box result = region;
  if (region.x1 - region.x0 >= region.y1 - region.y0)
    (second ? result.x0 : result.x1) = (region.x0 + region.x1) / 2;
  else
    (second ? result.y0 : result.y1) = (region.y0 + region.y1) / 2;
  return result;
}

void VectorFaceCut::visibleParts(const Box& region, bool whole, std::vector<VectorConvexPolygon>& out) {
  Seen seen;
  look(region, true, nearReach, false, seen);
  takeFronts(seen.occluders, 0);
  if (fronts.size() > maxFronts && region.splittable()) {
    visibleParts(half(region, false), false, out);
    visibleParts(half(region, true), false, out);
    return;
  }
  VectorConvexPolygon part = whole ? shape : shape.clipToBox(region.x0, region.y0, region.x1, region.y1);
  if (part.empty()) return;
  if (!seen.own) {
    // Nearest at none of its centres here: hidden where it ties, and where
    // the cover in front of it is proved whole.
    if (seen.tied) return;
    bool pointCovered = seen.covered;
    if (!pointCovered) {
      double cx = 0, cy = 0;
      for (const Point& p : part.corners) {
        cx += p.x;
        cy += p.y;
      }
      cx /= part.corners.size();
      cy /= part.corners.size();
      for (const Front& front : fronts)
        if (strictlyInside(front.corners, front.count, cx, cy)) pointCovered = true;
    }
    if (pointCovered && coverHides(part)) return;
  }
  std::vector<VectorConvexPolygon> pieces{part};
  double smallest = sliver ? minArea * 1e-4 : minArea;
  subtract(pieces, smallest);
  if (!pieces.empty()) {
    // What is left may lie under faces that are nearest only further out.
    std::size_t known = seen.occluders.size();
    look(region, false, farReach, true, seen);
    if (seen.occluders.size() > known) {
      const Bounds left = boundsOf(pieces);
      takeFronts(seen.occluders, known, seen.occluders.size(), false, &left);
      subtract(pieces, smallest);
    }
  }
  for (VectorConvexPolygon& piece : pieces) out.push_back(std::move(piece));
}

bool VectorFaceCut::paintedParts(std::vector<VectorConvexPolygon>& out) {
  earlierParts(box, true, out);
  // Untouched: the face itself, whole.
  return !(out.size() == 1 && out[0].corners.size() == 3 &&
           std::equal(out[0].corners.begin(), out[0].corners.end(), shape.corners.begin(), sameCorner));
}

void VectorFaceCut::earlierParts(const Box& region, bool whole, std::vector<VectorConvexPolygon>& out) {
  Seen seen;
  look(region, false, farReach, false, seen, true);
  const std::vector<std::uint32_t>& earlier = seen.occluders;
  // Only the parts in front count: faces in the face's plane (tiles laid
  // over each other) or behind it cut nothing, however many there are.
  takeFronts(earlier, 0);
  if (fronts.empty()) {
    out.push_back(whole ? shape : shape.clipToBox(region.x0, region.y0, region.x1, region.y1));
    if (out.back().empty()) out.pop_back();
    return;
  }
  if (fronts.size() > maxFronts && region.splittable()) {
    earlierParts(half(region, false), false, out);
    earlierParts(half(region, true), false, out);
    return;
  }
  VectorConvexPolygon part = whole ? shape : shape.clipToBox(region.x0, region.y0, region.x1, region.y1);
  if (part.empty()) return;
  std::vector<VectorConvexPolygon> pieces{part};
  subtract(pieces, sliver ? minArea * 1e-4 : minArea);
  for (VectorConvexPolygon& piece : pieces) out.push_back(std::move(piece));
}

bool VectorFaceCut::coplanar(std::uint32_t other) const {
  double oa, ob, oc;
  if (!VectorHiddenSurface::depthPlane(projection.triangles[other], oa, ob, oc)) return false;
  for (const Point& p : shape.corners)
    if (std::fabs(oa * p.x + ob * p.y + oc - depthAt(p.x, p.y)) > tolerance) return false;
  return true;
}

bool VectorFaceCut::coverHides(const VectorConvexPolygon& region) {
  // Every side of a front that crosses the region must be a side of a whole
  // occluder that it shares with another whole one on its other side; that
  // one, if not yet in the cover, joins it, so the cover grows across the
  // region until it closes or shows a gap.
  coverFaces.clear();
  cover.assign(fronts.begin(), fronts.end());
  for (const Front& front : cover) coverFaces.insert(front.face);
  for (std::size_t f = 0; f < cover.size(); ++f) {
    for (int i = 0; i < cover[f].count; ++i) {
      const Front& front = cover[f];
      Point from = front.corners[i], to = front.corners[(i + 1) % front.count];
      if (!crossesInside(region, from, to)) continue;
      if (!front.full || cover.size() > maxCover) return false;
      std::uint32_t other = neighbours.across(front.face, sideOf(front.face, from, to));
      if (other == VectorSideNeighbours::none) return false;
      if (coverFaces.contains(other)) {
        bool closed = false;
        for (const Front& known : cover)
          if (known.face == other) closed = known.full && runsBack(known, from, to);
        if (!closed) return false;
        continue;
      }
      Front added;
      if (!inFront(other, added) || !added.full || !runsBack(added, from, to)) return false;
      coverFaces.insert(other);
      cover.push_back(added);
    }
  }
  return true;
}

int VectorFaceCut::sideOf(std::uint32_t face, const Point& from, const Point& to) const {
  const VectorProjection::Triangle& t = projection.triangles[face];
  auto corner = [&](const Point& p) {
    for (int k = 0; k < 3; ++k)
      if (t.x[k] == p.x && t.y[k] == p.y) return k;
    return 0;
  };
  int a = corner(from), b = corner(to);
  return (a + 1) % 3 == b ? a : b;
}

bool VectorFaceCut::runsBack(const Front& front, const Point& from, const Point& to) {
  for (int i = 0; i < front.count; ++i)
    if (sameCorner(front.corners[i], to) && sameCorner(front.corners[(i + 1) % front.count], from))
      return true;
  return false;
}

bool VectorFaceCut::apart(const VectorConvexPolygon& piece, const Bounds& bounds, const Front& front) {
  if (!bounds.overlaps(front.bounds)) return true;
  for (int i = 0; i < front.count; ++i) {
    const Point& p = front.corners[i];
    const Point& q = front.corners[(i + 1) % front.count];
    bool inside = false;
    for (const Point& r : piece.corners)
      inside = inside || (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) > 0;
    if (!inside) return true;
  }
  return false;
}

void VectorFaceCut::subtract(std::vector<VectorConvexPolygon>& pieces, double smallest) {
  std::vector<VectorConvexPolygon>& next = scratch;
  // Each piece's bounds, beside it, made once.
  std::vector<Bounds>& bounds = pieceBounds;
  std::vector<Bounds>& nextBounds = scratchBounds;
  bounds.clear();
  for (const VectorConvexPolygon& piece : pieces) bounds.push_back(boundsOf(piece.corners));
  for (const Front& front : fronts) {
    // Most fronts only come near: the pieces they do not meet move on whole.
    std::size_t first = 0;
    while (first < pieces.size() && apart(pieces[first], bounds[first], front)) ++first;
    if (first == pieces.size()) continue;
    next.clear();
    nextBounds.clear();
    cutter.corners.assign(front.corners, front.corners + front.count);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i != first && (i < first || apart(pieces[i], bounds[i], front))) {
        next.push_back(std::move(pieces[i]));
        nextBounds.push_back(bounds[i]);
      } else {
        std::size_t made = next.size();
        pieces[i].subtract(cutter, smallest, next);
        for (std::size_t k = made; k < next.size(); ++k) nextBounds.push_back(boundsOf(next[k].corners));
      }
    }
    std::swap(pieces, next);
    std::swap(bounds, nextBounds);
    if (pieces.empty()) return;
  }
}

bool VectorFaceCut::showsPast(const std::vector<VectorConvexPolygon>& pieces, double smallest) {
  // Mostly it shows at a piece's centre, or half way from there to a corner,
  // clear of every front by a disc of the smallest area that counts; else
  // the pieces are cut to be sure.
  const double clear = std::sqrt(smallest / M_PI);
  auto free = [&](double x, double y) {
    for (const Front& front : fronts) {
      if (x < front.bounds.x0 - clear || x > front.bounds.x1 + clear || y < front.bounds.y0 - clear ||
          y > front.bounds.y1 + clear)
        continue;
      bool outside = false;
      for (int i = 0; i < front.count && !outside; ++i) {
        const Point& p = front.corners[i];
        const Point& q = front.corners[(i + 1) % front.count];
        double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
        outside = length > 0 && dx * (y - p.y) - dy * (x - p.x) < -clear * length;
      }
      if (!outside) return false;
    }
    return true;
  };
  for (const VectorConvexPolygon& piece : pieces) {
    double cx = 0, cy = 0;
    for (const Point& p : piece.corners) {
      cx += p.x;
      cy += p.y;
    }
    cx /= static_cast<double>(piece.corners.size());
    cy /= static_cast<double>(piece.corners.size());
    // The piece is convex, so these points lie in it.
    if (free(cx, cy)) return true;
    for (const Point& p : piece.corners)
      if (free((cx + p.x) / 2, (cy + p.y) / 2)) return true;
  }
  std::vector<VectorConvexPolygon>& rest = showScratch;
  for (const VectorConvexPolygon& piece : pieces) {
    rest.assign(1, piece);
    subtract(rest, smallest);
    if (!rest.empty()) return true;
  }
  return false;
}

bool VectorFaceCut::inFront(std::uint32_t occluder, Front& front) const {
  const VectorProjection::Triangle& o = projection.triangles[occluder];
  const VectorProjection::Triangle& t = *triangle;
  double f[3];
  int inside = 0;
  bool anyFront = false;
  // f >= 0: nearer than the plane by more than the tolerance.
  for (int i = 0; i < 3; ++i) f[i] = -(o.depth[i] - depthAt(o.x[i], o.y[i])) - tolerance;
  // Most occluders asked about lie in the plane or behind it (tiles laid
  // over each other, the faces around a face): no corner in front, and the
  // shared corners below could only take corners out of the front.
  if (!(f[0] > 0 || f[1] > 0 || f[2] > 0)) return false;
  for (int i = 0; i < 3; ++i) {
    if (f[i] >= -2 * tolerance) {
      // Corners shared exactly lie on the plane by definition (and one that
      // is not near it is no shared one).
      for (int k = 0; k < 3; ++k)
        if (o.x[i] == t.x[k] && o.y[i] == t.y[k] && o.depth[i] == t.depth[k]) f[i] = -tolerance;
    }
    if (f[i] >= 0) ++inside;
    if (f[i] > 0) anyFront = true;
  }
  if (!anyFront) return false;
  Point* out = front.corners;
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    if (f[i] >= 0) out[n++] = Point{o.x[i], o.y[i]};
    if ((f[i] >= 0) != (f[j] >= 0)) {
      double u = f[i] / (f[i] - f[j]);
      out[n++] = Point{o.x[i] + u * (static_cast<double>(o.x[j]) - o.x[i]),
                       o.y[i] + u * (static_cast<double>(o.y[j]) - o.y[i])};
    }
  }
  if (n < 3) return false;
  front.face = occluder;
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const Point& p = out[i];
    const Point& q = out[(i + 1) % n];
    twice += p.x * q.y - q.x * p.y;
  }
  if (twice == 0) return false;
  if (twice < 0) std::reverse(out, out + n);
  front.count = n;
  front.full = inside == 3;
  front.bounds = Bounds{out[0].x, out[0].y, out[0].x, out[0].y};
  for (int i = 1; i < n; ++i) {
    front.bounds.x0 = std::min(front.bounds.x0, out[i].x);
    front.bounds.y0 = std::min(front.bounds.y0, out[i].y);
    front.bounds.x1 = std::max(front.bounds.x1, out[i].x);
    front.bounds.y1 = std::max(front.bounds.y1, out[i].y);
  }
  return true;
}

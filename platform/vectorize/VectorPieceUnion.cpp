// VectorPieceUnion: sides split at the corners on them, shared sides cancelled, loops followed, areas checked.
#include "vectorize/VectorPieceUnion.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = VectorConvexPolygon::Point;

// Pieces beyond this many are left as they are: joining costs the square.
constexpr std::size_t maxPieces = 48;
// A corner lies on a side when it is this close to it, relative to the side's length.
constexpr double onSide = 1e-9;

bool same(const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; }

double cross(const Point& o, const Point& p, const Point& q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

double twiceArea(const std::vector<Point>& corners) {
  double sum = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point& p = corners[i];
    const Point& q = corners[(i + 1) % corners.size()];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

struct Side {
  Point from, to;
  bool gone = false;
};

// What a join works in, kept from one join to the next on each thread: a
// face cut by others is joined after each cut, and most joins are small.
struct Room {
  std::vector<Point> corners;
  std::vector<Side> sides;
  std::vector<std::pair<double, Point>> splits;
  std::vector<std::size_t> left;
  std::vector<bool> used;
  std::vector<std::vector<Point>> loops;
};

}  // namespace

void VectorPieceUnion::join(const std::vector<VectorConvexPolygon>& pieces, std::vector<Polygon>& out) {
  auto asTheyAre = [&] {
    for (const VectorConvexPolygon& piece : pieces) out.push_back(piece.corners);
  };
  if (pieces.size() < 2 || pieces.size() > maxPieces) return asTheyAre();
  thread_local Room room;
  std::vector<Point>& corners = room.corners;
  corners.clear();
  double area = 0;
  for (const VectorConvexPolygon& piece : pieces) {
    corners.insert(corners.end(), piece.corners.begin(), piece.corners.end());
    area += twiceArea(piece.corners);
  }
  // Every side, split at the corners that lie on it.
  std::vector<Side>& sides = room.sides;
  std::vector<std::pair<double, Point>>& splits = room.splits;
  sides.clear();
  for (const VectorConvexPolygon& piece : pieces) {
    std::size_t n = piece.corners.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Point& a = piece.corners[i];
      const Point& b = piece.corners[(i + 1) % n];
      double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
      // A corner on the side lies in its box, widened by the closeness.
      const double reach = onSide * (std::fabs(dx) + std::fabs(dy));
      const double x0 = std::min(a.x, b.x) - reach, x1 = std::max(a.x, b.x) + reach;
      const double y0 = std::min(a.y, b.y) - reach, y1 = std::max(a.y, b.y) + reach;
      splits.clear();
      for (const Point& v : corners) {
        if (v.x < x0 || v.x > x1 || v.y < y0 || v.y > y1) continue;
        if (same(v, a) || same(v, b)) continue;
        double along = (v.x - a.x) * dx + (v.y - a.y) * dy;
        if (along <= 0 || along >= length2) continue;
        if (std::fabs(cross(a, b, v)) > onSide * length2) continue;
        splits.emplace_back(along, v);
      }
      std::sort(splits.begin(), splits.end(),
                [](const auto& p, const auto& q) { return p.first < q.first; });
      Point from = a;
      for (const auto& split : splits) {
        if (same(split.second, from)) continue;
        sides.push_back(Side{from, split.second});
        from = split.second;
      }
      sides.push_back(Side{from, b});
    }
  }
  // Sides that two pieces share, one each way round, lie inside.
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (sides[i].gone) continue;
    for (std::size_t j = i + 1; j < sides.size(); ++j)
      if (!sides[j].gone && same(sides[j].from, sides[i].to) && same(sides[j].to, sides[i].from)) {
        sides[i].gone = sides[j].gone = true;
        break;
      }
  }
  // The outline, followed round from each side left; a corner with two
  // ways on is a pinch, kept apart by leaving the pieces as they are.
  std::vector<std::size_t>& left = room.left;
  left.clear();
  for (std::size_t i = 0; i < sides.size(); ++i)
    if (!sides[i].gone) left.push_back(i);
  for (std::size_t i = 0; i < left.size(); ++i)
    for (std::size_t j = i + 1; j < left.size(); ++j)
      if (same(sides[left[i]].from, sides[left[j]].from)) return asTheyAre();
  std::vector<bool>& used = room.used;
  used.assign(sides.size(), false);
  std::vector<Polygon>& loops = room.loops;
  loops.clear();
  double joinedArea = 0;
  for (std::size_t start : left) {
    if (used[start]) continue;
    Polygon loop;
    std::size_t at = start;
    while (!used[at]) {
      used[at] = true;
      loop.push_back(sides[at].from);
      std::size_t next = sides.size();
      for (std::size_t k : left)
        if (same(sides[k].from, sides[at].to)) next = k;
      if (next == sides.size()) return asTheyAre();  // an open outline
      at = next;
    }
    if (at != start) return asTheyAre();
    // Corners on a straight run add nothing.
    for (bool dropped = true; dropped && loop.size() > 3;) {
      dropped = false;
      for (std::size_t i = 0; i < loop.size() && loop.size() > 3; ++i) {
        const Point& p = loop[(i + loop.size() - 1) % loop.size()];
        const Point& q = loop[i];
        const Point& r = loop[(i + 1) % loop.size()];
        double dx = r.x - p.x, dy = r.y - p.y;
        double along = (q.x - p.x) * dx + (q.y - p.y) * dy;
        if (along > 0 && along < dx * dx + dy * dy &&
            std::fabs(cross(p, r, q)) <= onSide * (dx * dx + dy * dy)) {
          loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
        }
      }
    }
    double loopArea = twiceArea(loop);
    if (loopArea <= 0) return asTheyAre();  // a hole
    joinedArea += loopArea;
    loops.push_back(std::move(loop));
  }
  // The joined outline holds what the pieces held, or it is not theirs.
  if (std::fabs(joinedArea - area) > 1e-6 * std::fabs(area) + 1e-12) return asTheyAre();
  for (Polygon& loop : loops) out.push_back(std::move(loop));
}

// VectorPlotPaths: styles apart, points merged within tolerance, collinear segments united, paths followed from odd points.
#include "vectorize/VectorPlotPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

namespace {

// Points are compared exactly, so a line of one point, or of one point repeated, counts as a dot.
// join drops empty lines before asking.
bool isDot(const VectorPrimitive& line) {
  for (const SbVec2f& p : line.points)
    if (!(p == line.points[0])) return false;
  return true;
}

struct CellHash {
  std::size_t operator()(const std::pair<long long, long long>& c) const {
    return static_cast<std::size_t>(c.first * 0x9E3779B97F4A7C15ull ^ (c.second + 0x632BE59BD9B4E019ull));
  }
};

// A segment on its line: the line's direction and offset as keys, the
// segment as the interval [s0, s1] along it, from node a to node b.
struct Run {
  // The angle counts hundred-thousandths of a radian and the offset counts tolerances. Whole
  // numbers let unite compare them exactly.
  long long angle, offset;
  double s0, s1;
  std::uint32_t a, b;
};

// Holds the lines of one style. All of them go in through add before paths is called, since unite
// reorders the runs and follow indexes them by position.
class Group {
public:
  // Coordinates are divided by the tolerance, so it must be above zero.
  Group(double tolerance) : tolerance(tolerance) {}

  void add(const VectorPrimitive& line) {
    // Needs at least one point: with none, n - 1 would wrap round.
    std::size_t n = line.points.size();
    std::size_t count = n - 1;
    std::uint32_t from = node(line.points[0]);
    for (std::size_t i = 1; i <= count; ++i) {
      std::uint32_t to = node(line.points[i]);
      // A step within one cell is dropped, so segment gets two distinct points and never divides
      // by a zero length.
      if (to != from) segment(from, to);
      from = to;
    }
  }

  void paths(const VectorStroke& style, std::vector<VectorPrimitive>& out) {
    unite();
    follow(style, out);
  }

private:
  std::uint32_t node(const SbVec2f& p) {
    // With a tolerance of 0.1, x values 2.01 and 2.04 both round to cell 20. The first point seen
    // in a cell gives its position to all later ones.
    std::pair<long long, long long> cell(std::llround(p[0] / tolerance), std::llround(p[1] / tolerance));
    auto found = nodes.emplace(cell, static_cast<std::uint32_t>(points.size()));
    if (found.second) points.push_back(p);
    return found.first->second;
  }

  void segment(std::uint32_t a, std::uint32_t b) {
    double dx = static_cast<double>(points[b][0]) - points[a][0];
    double dy = static_cast<double>(points[b][1]) - points[a][1];
    // Segments are turned to run rightwards, or upwards when vertical, so an edge drawn both ways
    // gets one key: (5,3) to (2,3) becomes (2,3) to (5,3).
    if (dx < 0 || (dx == 0 && dy < 0)) {
      std::swap(a, b);
      dx = -dx;
      dy = -dy;
    }
    double length = std::hypot(dx, dy);
    double ux = dx / length, uy = dy / length;
    const SbVec2f& p = points[a];
    Run run;
    // Directions within a hundred-thousandth of a radian are one: over a
    // metre that parts by a hundredth of a millimetre.
    run.angle = std::llround(std::atan2(uy, ux) * 1e5);
    // The cross product is the line's signed distance from the origin. For (2,3) to (5,3) and a
    // tolerance of 0.1 the offset is 30, s0 is 2 and s1 is 5.
    run.offset = std::llround((ux * p[1] - uy * p[0]) / tolerance);
    run.s0 = ux * p[0] + uy * p[1];
    run.s1 = run.s0 + length;
    run.a = a;
    run.b = b;
    runs.push_back(run);
  }

  // Segments on one line that overlap or touch become one.
  void unite() {
    // The sweep below looks only at the last run kept, so runs of one line must be neighbours,
    // ordered by where they start.
    std::sort(runs.begin(), runs.end(), [](const Run& p, const Run& q) {
      if (p.angle != q.angle) return p.angle < q.angle;
      if (p.offset != q.offset) return p.offset < q.offset;
      if (p.s0 != q.s0) return p.s0 < q.s0;
      if (p.s1 != q.s1) return p.s1 < q.s1;
      return p.a < q.a || (p.a == q.a && p.b < q.b);
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (kept > 0) {
        Run& last = runs[kept - 1];
        const Run& r = runs[i];
        // With a tolerance of 0.1, [0,5] and [3,8] become [0,8], then [8.05,9] stretches it to 9.
        // A run lying inside the last one changes nothing.
        if (r.angle == last.angle && r.offset == last.offset && r.s0 <= last.s1 + tolerance) {
          if (r.s1 > last.s1) {
            last.s1 = r.s1;
            // The end node must move with s1, because follow reads only the nodes. Nodes passed
            // over lose their link to this run.
            last.b = r.b;
          }
          continue;
        }
      }
      runs[kept++] = runs[i];
    }
    runs.resize(kept);
  }

  // Paths along the segments, from the odd points first.
  void follow(const VectorStroke& style, std::vector<VectorPrimitive>& out) {
    const std::size_t n = points.size();
    // The runs at node i are edges[start[i]] up to, not including, edges[start[i + 1]]. Each run
    // is listed twice, once per end.
    std::vector<std::uint32_t> start(n + 1, 0), edges(runs.size() * 2);
    for (const Run& r : runs) {
      ++start[r.a + 1];
      ++start[r.b + 1];
    }
    for (std::size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::uint32_t e = 0; e < runs.size(); ++e) {
      edges[fill[runs[e].a]++] = e;
      edges[fill[runs[e].b]++] = e;
    }
    // Counts the unused runs at each node. It must stay in step with used, or the search below
    // could find no run and take number 0 by mistake.
    std::vector<std::uint32_t> left(n);
    for (std::size_t i = 0; i < n; ++i) left[i] = start[i + 1] - start[i];
    std::vector<bool> used(runs.size(), false);
    std::vector<std::uint32_t> order;
    order.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
      if (left[i] % 2) order.push_back(i);
    // Once the odd points are used up, only loops remain, so a path from an even point ends where
    // it began. A square gives one path of five points.
    for (std::uint32_t i = 0; i < n; ++i)
      if (left[i] % 2 == 0) order.push_back(i);
    for (std::uint32_t from : order) {
      while (left[from] > 0) {
        VectorPrimitive path;
        path.kind = VectorPrimitive::STROKE;
        path.stroke = style;
        path.points.push_back(points[from]);
        std::uint32_t at = from;
        double inX = 0, inY = 0;
        bool heading = false;
        while (left[at] > 0) {
          std::uint32_t best = 0;
          // A turn is one minus the cosine: 0 straight on, 1 at a right angle, 2 straight back.
          // Starting at 3 means the first unused run is always accepted.
          double bestTurn = 3;
          for (std::uint32_t k = start[at]; k < start[at + 1]; ++k) {
            std::uint32_t e = edges[k];
            if (used[e]) continue;
            std::uint32_t to = runs[e].a == at ? runs[e].b : runs[e].a;
            double dx = static_cast<double>(points[to][0]) - points[at][0];
            double dy = static_cast<double>(points[to][1]) - points[at][1];
            double length = std::hypot(dx, dy);
            double turn = heading && length > 0 ? 1 - (inX * dx + inY * dy) / length : 0;
            if (turn < bestTurn) {
              bestTurn = turn;
              best = e;
            }
            // A path just begun has no direction to compare with, so the first unused run will do.
            if (!heading) break;
          }
          used[best] = true;
          std::uint32_t to = runs[best].a == at ? runs[best].b : runs[best].a;
          --left[at];
          --left[to];
          double dx = static_cast<double>(points[to][0]) - points[at][0];
          double dy = static_cast<double>(points[to][1]) - points[at][1];
          double length = std::hypot(dx, dy);
          if (length > 0) {
            inX = dx / length;
            inY = dy / length;
            heading = true;
          }
          path.points.push_back(points[to]);
          at = to;
        }
        out.push_back(std::move(path));
      }
    }
  }

  double tolerance;
  std::unordered_map<std::pair<long long, long long>, std::uint32_t, CellHash> nodes;
  std::vector<SbVec2f> points;
  std::vector<Run> runs;
};

}  // namespace

void VectorPlotPaths::join(std::vector<VectorPrimitive>& lines, double tolerance) {
  // Styles in the order they first come, each with its lines.
  using Key = std::tuple<int, float, float, float, float, int, int, float, float, float>;
  // Maps a style to its index in members. Output follows members, not the map's sorted order,
  // which keeps styles as they first came.
  std::map<Key, std::size_t> styleOf;
  std::vector<std::vector<std::size_t>> members;
  std::vector<VectorPrimitive> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    VectorPrimitive& line = lines[i];
    if (line.kind != VectorPrimitive::STROKE) {
      // Fills go straight to the output, so they come before all the strokes.
      out.push_back(std::move(line));
      continue;
    }
    if (line.points.empty()) continue;
    const VectorStroke& s = line.stroke;
    Key key(s.pen, s.color[0], s.color[1], s.color[2], s.width, static_cast<int>(s.cap),
            static_cast<int>(s.join), s.miterLimit, s.dash, s.gap);
    auto found = styleOf.emplace(key, members.size());
    if (found.second) members.emplace_back();
    members[found.first->second].push_back(i);
  }
  for (const std::vector<std::size_t>& style : members) {
    Group group(tolerance);
    std::vector<VectorPrimitive> dots;
    const VectorStroke stroke = lines[style[0]].stroke;
    for (std::size_t i : style) {
      // A closed line is one path already, joined at its start.
      if (isDot(lines[i]) || lines[i].closed)
        dots.push_back(std::move(lines[i]));
      else
        group.add(lines[i]);
    }
    group.paths(stroke, out);
    for (VectorPrimitive& dot : dots) out.push_back(std::move(dot));
  }
  // Replaced only now, because members holds indices into the old list.
  lines = std::move(out);
}

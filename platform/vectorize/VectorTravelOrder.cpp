// VectorTravelOrder: a k-d tree of path ends in buckets with counts of the ends left, nearest-end order, and the passes by pen.
#include "vectorize/VectorTravelOrder.h"

#include <algorithm>
#include <map>

namespace {

// The ends of the paths in an implicit k-d tree with buckets: node k (the
// root 1, its halves 2k and 2k + 1) holds a range of ends split at its
// middle, by x at even depths and by y at odd ones, down to ranges of at
// most bucket ends, which are looked through one by one. Each node counts
// the ends left in it, so a search skips what is drawn.
class EndTree {
public:
  struct End {
    float x, y;
    std::uint32_t path;
    bool last;  // the path's end rather than its start
  };

  EndTree(std::vector<End> ends, std::size_t paths) : ends(std::move(ends)), place(paths * 2, none) {
    std::size_t nodes = 2;
    for (std::size_t size = this->ends.size(); size > bucket; size = (size + 1) / 2) nodes *= 2;
    left.assign(nodes, 0);
    split.assign(nodes, 0);
    build(1, 0, this->ends.size(), 0);
    for (std::size_t i = 0; i < this->ends.size(); ++i)
      place[this->ends[i].path * std::size_t{2} + this->ends[i].last] = i;
    gone.assign(this->ends.size(), 0);
  }

  // The nearest end left to (x, y); false when none is.
  bool nearest(float x, float y, End& found) const {
    best = -1;
    bestDistance = 0;
    search(1, 0, ends.size(), 0, x, y);
    if (best < 0) return false;
    found = ends[static_cast<std::size_t>(best)];
    return true;
  }

  void remove(std::uint32_t path, bool last) {
    std::size_t i = place[path * std::size_t{2} + last];
    if (i == none || gone[i]) return;
    gone[i] = 1;
    std::size_t node = 1, lo = 0, hi = ends.size();
    for (;;) {
      --left[node];
      if (hi - lo <= bucket) break;
      std::size_t mid = (lo + hi) / 2;
      if (i < mid) {
        node = 2 * node;
        hi = mid;
      } else {
        node = 2 * node + 1;
        lo = mid;
      }
    }
  }

private:
  static constexpr std::size_t bucket = 32;

  static std::pair<std::uint32_t, bool> key(const End& e) { return {e.path, e.last}; }

  void build(std::size_t node, std::size_t lo, std::size_t hi, int depth) {
    left[node] = static_cast<std::uint32_t>(hi - lo);
    if (hi - lo <= bucket) return;
    std::size_t mid = (lo + hi) / 2;
    bool byX = depth % 2 == 0;
    std::nth_element(ends.begin() + static_cast<std::ptrdiff_t>(lo),
                     ends.begin() + static_cast<std::ptrdiff_t>(mid),
                     ends.begin() + static_cast<std::ptrdiff_t>(hi), [byX](const End& p, const End& q) {
                       float a = byX ? p.x : p.y, b = byX ? q.x : q.y;
                       if (a != b) return a < b;
                       return p.path < q.path || (p.path == q.path && p.last < q.last);
                     });
    // Every end before mid lies at or below the split, every one from mid on at or above it.
    split[node] = byX ? ends[mid].x : ends[mid].y;
    build(2 * node, lo, mid, depth + 1);
    build(2 * node + 1, mid, hi, depth + 1);
  }

  void search(std::size_t node, std::size_t lo, std::size_t hi, int depth, float x, float y) const {
    if (left[node] == 0) return;
    if (hi - lo <= bucket) {
      for (std::size_t i = lo; i < hi; ++i) {
        if (gone[i]) continue;
        const End& e = ends[i];
        double dx = static_cast<double>(e.x) - x, dy = static_cast<double>(e.y) - y;
        double d = dx * dx + dy * dy;
        // Ties go to the lower path, so the order depends on nothing else.
        if (best < 0 || d < bestDistance ||
            (d == bestDistance && key(e) < key(ends[static_cast<std::size_t>(best)]))) {
          best = static_cast<long long>(i);
          bestDistance = d;
        }
      }
      return;
    }
    std::size_t mid = (lo + hi) / 2;
    double gap = (depth % 2 == 0 ? static_cast<double>(x) : static_cast<double>(y)) - split[node];
    if (gap < 0) {
      search(2 * node, lo, mid, depth + 1, x, y);
      if (best < 0 || gap * gap <= bestDistance) search(2 * node + 1, mid, hi, depth + 1, x, y);
    } else {
      search(2 * node + 1, mid, hi, depth + 1, x, y);
      if (best < 0 || gap * gap <= bestDistance) search(2 * node, lo, mid, depth + 1, x, y);
    }
  }

  std::vector<End> ends;
  std::vector<std::uint32_t> left;  // by node: the ends left in its range
  std::vector<float> split;         // by node: where its range is split
  std::vector<std::uint8_t> gone;
  static constexpr std::size_t none = ~std::size_t{0};
  std::vector<std::size_t> place;  // by path and end: where the end lies in ends
  mutable long long best = -1;
  mutable double bestDistance = 0;
};

}  // namespace

void VectorTravelOrder::order(const std::vector<Path>& paths, SbVec2f& at,
                              std::vector<std::uint32_t>& order, std::vector<bool>& reversed) {
  order.clear();
  reversed.clear();
  std::vector<EndTree::End> ends;
  ends.reserve(paths.size() * 2);
  for (std::uint32_t i = 0; i < paths.size(); ++i) {
    ends.push_back({paths[i].start[0], paths[i].start[1], i, false});
    if (paths[i].reversible) ends.push_back({paths[i].end[0], paths[i].end[1], i, true});
  }
  EndTree tree(std::move(ends), paths.size());
  EndTree::End next{};
  while (tree.nearest(at[0], at[1], next)) {
    const Path& path = paths[next.path];
    tree.remove(next.path, false);
    tree.remove(next.path, true);
    order.push_back(next.path);
    reversed.push_back(next.last);
    at = next.last ? path.start : path.end;
  }
}

std::vector<VectorTravelOrder::PenPass> VectorTravelOrder::plan(VectorFillBatch& fills,
                                                                std::vector<VectorPrimitive>& lines) {
  std::map<int, std::size_t> passOf;
  std::vector<PenPass> passes;
  auto pass = [&](int pen) -> PenPass& {
    auto found = passOf.emplace(pen, passes.size());
    if (found.second) {
      passes.emplace_back();
      passes.back().pen = pen;
    }
    return passes[found.first->second];
  };
  // Which fills and lines each pen has, in the page's order.
  std::map<int, std::vector<std::uint32_t>> fillsOf, linesOf;
  // A pen's list found once: the nodes of a map stay where they are.
  std::vector<std::vector<std::uint32_t>*> fillsOfPen(256, nullptr);
  for (std::uint32_t i = 0; i < fills.size(); ++i) {
    const int pen = fills.pens.empty() ? 0 : fills.pens[i];
    if (pen < 0 || pen >= static_cast<int>(fillsOfPen.size())) {
      fillsOf[pen].push_back(i);
      continue;
    }
    std::vector<std::uint32_t>*& members = fillsOfPen[static_cast<std::size_t>(pen)];
    if (!members) members = &fillsOf[pen];
    members->push_back(i);
  }
  for (std::uint32_t i = 0; i < lines.size(); ++i) {
    const VectorPrimitive& p = lines[i];
    if (p.points.empty()) continue;
    int pen = p.kind == VectorPrimitive::FILL ? p.fillPen : p.stroke.pen;
    linesOf[pen].push_back(i);
  }
  for (const auto& entry : fillsOf) pass(entry.first);
  for (const auto& entry : linesOf) pass(entry.first);
  std::sort(passes.begin(), passes.end(), [](const PenPass& a, const PenPass& b) { return a.pen < b.pen; });

  SbVec2f at(0, 0);
  std::vector<Path> paths;
  std::vector<std::uint32_t> sequence;
  std::vector<bool> reversed;
  for (PenPass& p : passes) {
    auto f = fillsOf.find(p.pen);
    if (f != fillsOf.end()) {
      const std::vector<std::uint32_t>& members = f->second;
      paths.clear();
      for (std::uint32_t i : members) {
        const SbVec2f& first = fills.points[fills.begin(i)];
        paths.push_back({first, first, false});
      }
      order(paths, at, sequence, reversed);
      std::size_t points = 0;
      for (std::uint32_t i : members) points += fills.ends[i] - fills.begin(i);
      p.fills.points.reserve(points);
      p.fills.ends.reserve(members.size());
      p.fills.colors.reserve(members.size());
      if (!fills.pens.empty()) p.fills.pens.reserve(members.size());
      if (!fills.alphas.empty()) p.fills.alphas.reserve(members.size());
      for (std::uint32_t k : sequence) {
        std::uint32_t i = members[k];
        p.fills.points.insert(p.fills.points.end(), fills.points.begin() + fills.begin(i),
                              fills.points.begin() + fills.ends[i]);
        p.fills.ends.push_back(static_cast<std::uint32_t>(p.fills.points.size()));
        p.fills.colors.push_back(fills.colors[i]);
        if (!fills.pens.empty()) p.fills.pens.push_back(fills.pens[i]);
        if (!fills.alphas.empty()) p.fills.alphas.push_back(fills.alphas[i]);
      }
    }
    auto l = linesOf.find(p.pen);
    if (l != linesOf.end()) {
      const std::vector<std::uint32_t>& members = l->second;
      paths.clear();
      for (std::uint32_t i : members) {
        const VectorPrimitive& line = lines[i];
        bool open = line.kind == VectorPrimitive::STROKE && !line.closed;
        paths.push_back({line.points.front(), open ? line.points.back() : line.points.front(), open});
      }
      order(paths, at, sequence, reversed);
      for (std::size_t k = 0; k < sequence.size(); ++k) {
        VectorPrimitive& line = lines[members[sequence[k]]];
        if (reversed[k]) std::reverse(line.points.begin(), line.points.end());
        p.lines.push_back(std::move(line));
      }
    }
  }
  fills.clear();
  lines.clear();
  return passes;
}

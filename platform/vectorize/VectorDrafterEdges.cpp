// VectorDrafterEdges: every side keyed by its corners and sorted by key, so the faces sharing one come together, then weighed.
#include "vectorize/VectorDrafterEdges.h"

#include "vectorize/VectorHashing.h"
#include "vectorize/VectorKeySort.h"
#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using VectorHashing::bitsOf;
using VectorHashing::mix;

bool lessPoint(const SbVec3f& p, const SbVec3f& q) {
  for (int i = 0; i < 3; ++i)
    if (p[i] != q[i]) return p[i] < q[i];
  return false;
}

// A side's place among all the faces' sides, 3 face + side, in the low bits
// of one number, under the key that equal sides share.
constexpr int placeBits = 31;
constexpr std::uint64_t placeMask = (std::uint64_t{1} << placeBits) - 1;

struct Side {
  std::uint64_t key;

  std::uint64_t sortKey() const { return key >> placeBits; }
  std::uint32_t triangle() const { return static_cast<std::uint32_t>((key & placeMask) / 3); }
  int side() const { return static_cast<int>((key & placeMask) % 3); }
  // Whether the face runs from the side's lower corner (in lessPoint's
  // order) to its other one.
  bool forward(const VectorScene& scene) const {
    const SbVec3f* points = scene.triangles[triangle()].points;
    return !lessPoint(points[(side() + 1) % 3], points[side()]);
  }
  // Whether two sides join the same two corners.
  bool sameAs(const Side& o, const VectorScene& scene) const {
    const SbVec3f *p = scene.triangles[triangle()].points, *q = scene.triangles[o.triangle()].points;
    const SbVec3f &p0 = p[side()], &p1 = p[(side() + 1) % 3], &q0 = q[o.side()], &q1 = q[(o.side() + 1) % 3];
    return (p0 == q0 && p1 == q1) || (p0 == q1 && p1 == q0);
  }
};

// Nine bits spread to every third of twenty-seven.
std::uint64_t spread(std::uint64_t v) {
  v = (v | v << 16) & 0x030000ffULL;
  v = (v | v << 8) & 0x0300f00fULL;
  v = (v | v << 4) & 0x030c30c3ULL;
  v = (v | v << 2) & 0x09249249ULL;
  return v;
}

// The box the sides' first corners lie in, to place them on a grid of
// 512 cells a side.
struct Grid {
  float low[3] = {0, 0, 0};
  double scale[3] = {0, 0, 0};

  std::uint64_t cell(const SbVec3f& p) const {
    std::uint64_t code = 0;
    for (int i = 0; i < 3; ++i) {
      double q = (static_cast<double>(p[i]) - low[i]) * scale[i];
      std::uint64_t c = q > 0 ? static_cast<std::uint64_t>(std::min(q, 511.0)) : 0;  // NaN: 0
      code |= spread(c) << i;
    }
    return code;
  }
};

constexpr int keyBits = 33, hashBits = keyBits - 27;

// Equal sides have equal keys: the cell of their first corner, in an order
// that keeps the cells of a neighbourhood together (so the faces met next
// are mostly faces met just before), then a hash of both corners.
std::uint64_t keyOf(const SbVec3f& a, const SbVec3f& b, const Grid& grid) {
  // The corners' bits in three pairs, each multiplied by its own odd
  // number, summed and mixed once: cheaper than mixing each pair.
  auto pair = [](float high, float low) { return std::uint64_t{bitsOf(high)} << 32 | bitsOf(low); };
  const std::uint64_t h = pair(a[0], a[1]) * 0x9e3779b97f4a7c15ULL + pair(a[2], b[0]) * 0xc2b2ae3d27d4eb4fULL +
                          pair(b[1], b[2]) * 0x165667b19e3779f9ULL;
  return grid.cell(a) << hashBits | mix(h) >> (64 - hashBits);
}

}  // namespace

void VectorDrafterEdges::masks(const VectorScene& scene, const VectorView& view, float foldAngle,
                               int threads, std::vector<std::uint8_t>& masks) {
  const std::size_t n = scene.triangles.size();
  masks.assign(n, 0);
  if (3 * n > placeMask) {
    // More sides than their numbering holds (over 700 million faces): every
    // side is kept.
    for (std::size_t i = 0; i < n; ++i) masks[i] = scene.triangles[i].edgeMask & 7;
    return;
  }
  // Each face's unit normal and whether it turns to the eye; with them, by
  // chunk, the sides to match (a side no face marks is drawn by none) and
  // the box of the corners, for a grid the sides are placed on.
  auto marked = [&](const VectorScene::Triangle& t, int s) {
    return (t.edgeMask & (1u << s)) && !(t.points[s] == t.points[(s + 1) % 3]);
  };
  struct Box {
    float low[3], high[3];
    bool met[3];
  };
  std::vector<SbVec3f> normals(n);
  std::vector<std::uint8_t> facing(n);
  const std::size_t chunks = VectorParallel::chunksFor(n, 16384);
  std::vector<std::size_t> firstSide(chunks + 1, 0);
  std::vector<Box> boxes(chunks, Box{{0, 0, 0}, {0, 0, 0}, {false, false, false}});
  VectorParallel::forChunks(threads, n, chunks, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
    std::size_t count = 0;
    Box& box = boxes[chunk];
    for (std::size_t i = begin; i < end; ++i) {
      const VectorScene::Triangle& t = scene.triangles[i];
      for (int s = 0; s < 3; ++s) count += marked(t, s);
      for (const SbVec3f& p : t.points)
        for (int k = 0; k < 3; ++k) {
          float v = p[k];
          if (!std::isfinite(v)) continue;
          if (!box.met[k] || v < box.low[k]) box.low[k] = v;
          if (!box.met[k] || v > box.high[k]) box.high[k] = v;
          box.met[k] = true;
        }
      SbVec3f normal = (t.points[1] - t.points[0]).cross(t.points[2] - t.points[0]);
      normal.normalize();
      normals[i] = normal;
      // Turned to the eye unless turned away: one seen edge on counts as turned to it.
      facing[i] = !view.facesViewer(t.points[0], -normal);
    }
    firstSide[chunk + 1] = count;
  });
  for (std::size_t c = 0; c < chunks; ++c) firstSide[c + 1] += firstSide[c];
  Grid grid;
  Box whole{{0, 0, 0}, {0, 0, 0}, {false, false, false}};
  for (const Box& box : boxes)
    for (int k = 0; k < 3; ++k) {
      if (!box.met[k]) continue;
      if (!whole.met[k] || box.low[k] < whole.low[k]) whole.low[k] = box.low[k];
      if (!whole.met[k] || box.high[k] > whole.high[k]) whole.high[k] = box.high[k];
      whole.met[k] = true;
    }
  for (int k = 0; k < 3; ++k) {
    grid.low[k] = whole.low[k];
    double extent = static_cast<double>(whole.high[k]) - whole.low[k];
    grid.scale[k] = extent > 0 ? 512 / extent : 0;
  }
  // The sides that join the same two corners come together in an order by
  // key; sides whose keys tie by chance are told apart by their corners.
  // Left as allocated: every side is written before it is read.
  const std::size_t sideCount = firstSide[chunks];
  std::unique_ptr<Side[]> sides(new Side[sideCount]);
  VectorParallel::forChunks(threads, n, chunks, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
    Side* out = sides.get() + firstSide[chunk];
    for (std::size_t i = begin; i < end; ++i) {
      const VectorScene::Triangle& t = scene.triangles[i];
      for (std::uint8_t s = 0; s < 3; ++s) {
        if (!marked(t, s)) continue;
        const SbVec3f &p = t.points[s], &q = t.points[(s + 1) % 3];
        const std::uint64_t key = lessPoint(q, p) ? keyOf(q, p, grid) : keyOf(p, q, grid);
        *out++ = Side{key << placeBits | (3 * i + s)};
      }
    }
  });
  VectorKeySort::sort<keyBits, placeBits>(sides.get(), sideCount);

  const double cosFold = std::cos(static_cast<double>(foldAngle) * M_PI / 180);
  auto weigh = [&](const std::uint32_t* group, std::size_t count) {
    bool keep = count != 2;  // an outline, or where three or more faces meet
    if (!keep) {
      const Side& p = sides[group[0]];
      const Side& q = sides[group[1]];
      const std::uint32_t pt = p.triangle(), qt = q.triangle();
      const VectorScene::Triangle& s = scene.triangles[pt];
      const VectorScene::Triangle& t = scene.triangles[qt];
      // Faces wound alike run through their shared side the opposite ways.
      bool alike = p.forward(scene) != q.forward(scene);
      SbVec3f np = normals[pt], nq = alike ? normals[qt] : -normals[qt];
      bool turnedApart = (facing[pt] != facing[qt]) == alike;
      keep = !(s.color == t.color) || s.lit != t.lit || turnedApart ||
             np == SbVec3f(0, 0, 0) || nq == SbVec3f(0, 0, 0) || np.dot(nq) < cosFold;
    }
    if (keep)
      for (std::size_t k = 0; k < count; ++k) {
        const Side& side = sides[group[k]];
        masks[side.triangle()] |= scene.triangles[side.triangle()].edgeMask & (1u << side.side());
      }
  };
  auto same = [&](std::uint32_t p, std::uint32_t q) { return sides[p].sameAs(sides[q], scene); };
  std::vector<std::uint32_t> run, group;
  for (std::size_t first = 0; first < sideCount;) {
    std::size_t last = first + 1;
    while (last < sideCount && sides[last].sortKey() == sides[first].sortKey()) ++last;
    std::uint32_t at = static_cast<std::uint32_t>(first);
    if (last - first == 1) {
      weigh(&at, 1);
    } else if (last - first == 2 && same(at, at + 1)) {
      std::uint32_t pair[2] = {at, at + 1};
      weigh(pair, 2);
    } else {
      // Split the run into its groups of equal sides.
      run.clear();
      for (std::size_t k = first; k < last; ++k) run.push_back(static_cast<std::uint32_t>(k));
      while (!run.empty()) {
        group.clear();
        const std::uint32_t pivot = run[0];  // in its group even if a corner is NaN
        group.push_back(pivot);
        std::size_t kept = 0;
        for (std::size_t k = 1; k < run.size(); ++k) {
          if (same(run[k], pivot))
            group.push_back(run[k]);
          else
            run[kept++] = run[k];
        }
        run.resize(kept);
        weigh(group.data(), group.size());
      }
    }
    first = last;
  }
}

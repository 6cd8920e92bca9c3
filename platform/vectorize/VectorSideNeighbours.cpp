// VectorSideNeighbours: the sides' end points hashed, sorted, and equal sides paired.
#include "vectorize/VectorSideNeighbours.h"

#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

std::uint32_t bitsOf(float value) {
  if (value == 0) value = 0;  // -0 and 0 are one point
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct End {
  std::uint32_t x, y;
  bool operator<(const End& o) const { return x < o.x || (x == o.x && y < o.y); }
  bool operator==(const End& o) const { return x == o.x && y == o.y; }
};

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

void VectorSideNeighbours::build(const VectorProjection& projection, const std::vector<bool>& take,
                                 int threads) {
  const std::size_t n = projection.triangles.size();
  neighbours.assign(n * 3, none);
  // Each side taken: its ends in order, and a hash of them.
  struct Side {
    std::uint64_t key;
    std::uint32_t side;  // 3 face + k
    End low, high;
  };
  std::vector<std::size_t> start(n + 1, 0);
  for (std::size_t f = 0; f < n; ++f) start[f + 1] = start[f] + (take[f] ? 3 : 0);
  std::vector<Side> sides(start[n]);
  VectorParallel::forChunks(threads, n, VectorParallel::chunksFor(n, 4096), [&](std::size_t, std::size_t b, std::size_t e) {
    for (std::size_t f = b; f < e; ++f) {
      if (!take[f]) continue;
      const VectorProjection::Triangle& t = projection.triangles[f];
      for (int k = 0; k < 3; ++k) {
        End p{bitsOf(t.x[k]), bitsOf(t.y[k])}, q{bitsOf(t.x[(k + 1) % 3]), bitsOf(t.y[(k + 1) % 3])};
        if (q < p) std::swap(p, q);
        std::uint64_t key = mix(mix(static_cast<std::uint64_t>(p.x) << 32 | p.y) ^
                                (static_cast<std::uint64_t>(q.x) << 32 | q.y));
        sides[start[f] + k] = Side{key, static_cast<std::uint32_t>(f * 3 + k), p, q};
      }
    }
  });
  VectorParallel::sort(threads, sides.begin(), sides.end(), [](const Side& a, const Side& b) {
    return a.key < b.key || (a.key == b.key && a.side < b.side);
  });
  // Runs of one hash: sides with the same ends, exactly two, are neighbours.
  // Each side's entry is its own, so runs may be paired on any thread.
  std::size_t count = sides.size();
  VectorParallel::forChunks(threads, count, VectorParallel::chunksFor(count, 8192), [&](std::size_t, std::size_t b, std::size_t e) {
    // Start at the first run that begins in this chunk.
    std::size_t i = b;
    while (i > 0 && i < e && sides[i - 1].key == sides[i].key) ++i;
    while (i < e) {
      std::size_t end = i + 1;
      while (end < count && sides[end].key == sides[i].key) ++end;
      for (std::size_t a = i; a < end; ++a) {
        std::uint32_t match = none;
        int matches = 0;
        for (std::size_t c = i; c < end; ++c) {
          if (sides[c].side / 3 == sides[a].side / 3 || !(sides[c].low == sides[a].low) ||
              !(sides[c].high == sides[a].high))
            continue;
          ++matches;
          match = sides[c].side / 3;
        }
        if (matches == 1) neighbours[sides[a].side] = match;
      }
      i = end;
    }
  });
}

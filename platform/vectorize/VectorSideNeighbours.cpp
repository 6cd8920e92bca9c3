// VectorSideNeighbours: the sides' end points hashed, radix-sorted, and equal sides paired.
#include "vectorize/VectorSideNeighbours.h"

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

void VectorSideNeighbours::build(const VectorProjection& projection, const std::vector<bool>& take) {
  neighbours.assign(projection.triangles.size() * 3, none);
  std::size_t sides = 0;
  for (std::size_t f = 0; f < projection.triangles.size(); ++f) sides += take[f] ? 3 : 0;
  // Each side's ends in order, and a hash of them, sorted by the hash.
  std::vector<std::pair<End, End>> ends(projection.triangles.size() * 3);
  std::vector<std::uint64_t> keys, sortedKeys(sides);
  std::vector<std::uint32_t> order, sortedOrder(sides);
  keys.reserve(sides);
  order.reserve(sides);
  for (std::size_t f = 0; f < projection.triangles.size(); ++f) {
    if (!take[f]) continue;
    const VectorProjection::Triangle& t = projection.triangles[f];
    for (int k = 0; k < 3; ++k) {
      End p{bitsOf(t.x[k]), bitsOf(t.y[k])}, q{bitsOf(t.x[(k + 1) % 3]), bitsOf(t.y[(k + 1) % 3])};
      if (q < p) std::swap(p, q);
      std::size_t s = f * 3 + k;
      ends[s] = {p, q};
      keys.push_back(mix(mix(static_cast<std::uint64_t>(p.x) << 32 | p.y) ^
                         (static_cast<std::uint64_t>(q.x) << 32 | q.y)));
      order.push_back(static_cast<std::uint32_t>(s));
    }
  }
  // Least significant digit first, 16 bits a pass; stable, so equal keys
  // keep the sides' order.
  std::vector<std::uint32_t> count(1 << 16);
  for (int shift = 0; shift < 64; shift += 16) {
    std::fill(count.begin(), count.end(), 0);
    for (std::size_t i = 0; i < sides; ++i) ++count[keys[i] >> shift & 0xffff];
    std::uint32_t total = 0;
    for (std::uint32_t& c : count) {
      std::uint32_t here = c;
      c = total;
      total += here;
    }
    for (std::size_t i = 0; i < sides; ++i) {
      std::uint32_t at = count[keys[i] >> shift & 0xffff]++;
      sortedKeys[at] = keys[i];
      sortedOrder[at] = order[i];
    }
    std::swap(keys, sortedKeys);
    std::swap(order, sortedOrder);
  }
  // Runs of one hash: sides with the same ends, exactly two, are neighbours.
  for (std::size_t i = 0; i < sides;) {
    std::size_t end = i + 1;
    while (end < sides && keys[end] == keys[i]) ++end;
    for (std::size_t a = i; a < end; ++a) {
      std::uint32_t sa = order[a], match = none;
      int matches = 0;
      for (std::size_t b = i; b < end; ++b) {
        std::uint32_t sb = order[b];
        if (sb / 3 == sa / 3 || !(ends[sb] == ends[sa])) continue;
        ++matches;
        match = sb / 3;
      }
      if (matches == 1) neighbours[sa] = match;
    }
    i = end;
  }
}

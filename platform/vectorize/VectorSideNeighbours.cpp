// VectorSideNeighbours: the sides' end points hashed into one table, and the sides two faces have paired.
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
  // A side's ends in order, low first.
  auto endsOf = [&](std::uint32_t side, End& low, End& high) {
    const VectorProjection::Triangle& t = projection.triangles[side / 3];
    int k = static_cast<int>(side % 3), next = (k + 1) % 3;
    low = End{bitsOf(t.x[k]), bitsOf(t.y[k])};
    high = End{bitsOf(t.x[next]), bitsOf(t.y[next])};
    if (high < low) std::swap(low, high);
  };
  // One slot per distinct side, found by a hash of its ends: the first side
  // seen with them and the faces that have them. Which face comes first does
  // not matter: a pair is a pair in either order, and a side that three
  // faces have is no one's.
  struct Slot {
    std::uint32_t side = none;  // the first with these ends
    std::uint32_t first = none, second = none;
    std::uint32_t faces = 0;
  };
  std::size_t taken = 0;
  for (std::size_t f = 0; f < n; ++f) taken += take[f] ? 3 : 0;
  // Most sides are had by two faces: the table is at most about half full.
  std::size_t size = 64;
  while (size < taken) size *= 2;
  std::vector<Slot> slots(size);
  std::vector<std::uint32_t> slotOf(n * 3, none);
  for (std::size_t f = 0; f < n; ++f) {
    if (!take[f]) continue;
    const std::uint32_t face = static_cast<std::uint32_t>(f);
    for (std::uint32_t s = face * 3; s < face * 3 + 3; ++s) {
      End low, high;
      endsOf(s, low, high);
      std::uint64_t key = mix(mix(static_cast<std::uint64_t>(low.x) << 32 | low.y) ^
                              (static_cast<std::uint64_t>(high.x) << 32 | high.y));
      std::size_t at = key & (size - 1);
      for (; slots[at].side != none; at = (at + 1) & (size - 1)) {
        End l, h;
        endsOf(slots[at].side, l, h);
        if (l == low && h == high) break;
      }
      Slot& slot = slots[at];
      if (slot.side == none) {
        slot.side = s;
        slot.first = face;
        slot.faces = 1;
      } else if (face != (slot.faces == 1 ? slot.first : slot.second)) {
        // A face with two sides of the same ends (seen edge on) counts once.
        if (++slot.faces == 2) slot.second = face;
        if (slot.faces > 2) slot.second = face;
      }
      slotOf[s] = static_cast<std::uint32_t>(at);
    }
  }
  // Exactly two faces on a side: each is the other's neighbour across it.
  // Each side's entry is its own, so this may run on any thread.
  VectorParallel::forChunks(threads, n * 3, VectorParallel::chunksFor(n * 3, 16384), [&](std::size_t, std::size_t b, std::size_t e) {
    for (std::size_t s = b; s < e; ++s) {
      if (slotOf[s] == none) continue;
      const Slot& slot = slots[slotOf[s]];
      if (slot.faces == 2) neighbours[s] = slot.first == s / 3 ? slot.second : slot.first;
    }
  });
}

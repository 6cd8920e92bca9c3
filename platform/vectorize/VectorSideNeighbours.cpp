// VectorSideNeighbours: the sides' end points hashed into one table, and the sides two faces have paired.
#include "vectorize/VectorSideNeighbours.h"

#include "vectorize/VectorHashing.h"
#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <utility>

namespace {

using VectorHashing::bitsOf;
using VectorHashing::mix;

struct End {
  std::uint32_t x, y;
  bool operator<(const End& o) const { return x < o.x || (x == o.x && y < o.y); }
  bool operator==(const End& o) const { return x == o.x && y == o.y; }
};

}  // namespace

void VectorSideNeighbours::build(const VectorProjection& projection, const std::vector<bool>& take,
                                 int threads) {
  const std::size_t n = projection.triangles.size();
  neighbours.assign(n * 3, none);
  taken = take;
  // The sides of the faces that take part, in order: the table is asked
  // ahead about these alone, so that its answers come in time.
  std::vector<std::uint32_t> sides;
  for (std::size_t f = 0; f < n; ++f)
    if (take[f])
      for (std::uint32_t k = 0; k < 3; ++k) sides.push_back(static_cast<std::uint32_t>(f * 3 + k));
  pair(projection, sides, threads);
}

void VectorSideNeighbours::pair(const VectorProjection& projection, const std::vector<std::uint32_t>& sides,
                                int threads) {
  // A side's ends in order, low first.
  auto endsOf = [&](std::size_t side, End& low, End& high) {
    const VectorProjection::Triangle& t = projection.triangles[side / 3];
    int k = static_cast<int>(side % 3), next = (k + 1) % 3;
    low = End{bitsOf(t.x[k]), bitsOf(t.y[k])};
    high = End{bitsOf(t.x[next]), bitsOf(t.y[next])};
    if (high < low) std::swap(low, high);
  };
  auto keyOf = [&](std::size_t side) -> std::uint64_t {
    End low, high;
    endsOf(side, low, high);
    return mix(mix(static_cast<std::uint64_t>(low.x) << 32 | low.y) ^
               (static_cast<std::uint64_t>(high.x) << 32 | high.y));
  };
  const std::size_t count = sides.size();
  // One slot per distinct side: the first side with those ends, the face
  // that has them second, and how many faces do (with a piece of the hash,
  // so that other sides are told apart without reading their ends). Which
  // face comes first does not matter: a pair is a pair in either order, and
  // a side that three faces have is no one's.
  struct Slot {
    std::uint32_t side = none;
    std::uint32_t second = none;
    std::uint32_t tag = 0;  // faces << 24 | 24 bits of the hash
  };
  // Most sides are had by two faces: the table is at most about half full.
  std::size_t size = 64;
  while (size < count) size *= 2;
  const std::size_t mask = size - 1;
  std::vector<Slot> slots(size);
  // The slot each side went to, by its place in sides.
  std::vector<std::uint32_t> slotOf(count, none);
  // The hashes of the sides ahead, whose slots are asked of memory before
  // they are needed.
  constexpr std::size_t ahead = 16;
  std::uint64_t coming[ahead];
  for (std::size_t k = 0; k < ahead && k < count; ++k) coming[k] = keyOf(sides[k]);
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint64_t key = coming[k % ahead];
    if (k + ahead < count) {
      coming[k % ahead] = keyOf(sides[k + ahead]);
      __builtin_prefetch(&slots[coming[k % ahead] & mask]);
    }
    const std::size_t s = sides[k];
    const std::uint32_t face = static_cast<std::uint32_t>(s / 3);
    const std::uint32_t mark = static_cast<std::uint32_t>(key >> 40) & 0xffffffu;
    End low, high;
    endsOf(s, low, high);
    std::size_t at = key & mask;
    for (; slots[at].side != none; at = (at + 1) & mask) {
      if ((slots[at].tag & 0xffffffu) != mark) continue;
      End l, h;
      endsOf(slots[at].side, l, h);
      if (l == low && h == high) break;
    }
    Slot& slot = slots[at];
    std::uint32_t faces = slot.tag >> 24;
    if (slot.side == none) {
      slot.side = static_cast<std::uint32_t>(s);
      faces = 1;
    } else if (face != (faces == 1 ? slot.side / 3 : slot.second)) {
      // A face with two sides of the same ends (seen edge on) counts once.
      slot.second = face;
      faces = std::min<std::uint32_t>(faces + 1, 3);
    }
    slot.tag = faces << 24 | mark;
    slotOf[k] = static_cast<std::uint32_t>(at);
  }
  // Exactly two faces on a side: each is the other's neighbour across it.
  // Each side's entry is its own, so this may run on any thread.
  VectorParallel::forChunks(threads, count, VectorParallel::chunksFor(count, 8192), [&](std::size_t, std::size_t b, std::size_t e) {
    for (std::size_t k = b; k < e; ++k) {
      // The slots are read in no order: asked of memory ahead as above.
      if (k + ahead < e) __builtin_prefetch(&slots[slotOf[k + ahead]]);
      const Slot& slot = slots[slotOf[k]];
      if (slot.tag >> 24 != 2) continue;
      const std::size_t s = sides[k];
      const std::uint32_t first = slot.side / 3;
      neighbours[s] = first == s / 3 ? slot.second : first;
    }
  });
}

// VectorUnderpaint: the faces drawn whole, paired across their shared sides, and the later neighbour's corner added.
#include "vectorize/VectorUnderpaint.h"

#include "vectorize/VectorParallel.h"

namespace {

double side(const VectorProjection::Triangle& t, int from, int to, double x, double y) {
  return (static_cast<double>(t.x[to]) - t.x[from]) * (y - t.y[from]) -
         (static_cast<double>(t.y[to]) - t.y[from]) * (x - t.x[from]);
}

}  // namespace

void VectorUnderpaint::run(const VectorProjection& projection, VectorSideNeighbours& neighbours,
                           int threads, VectorVisibleFaces& visible) {
  const std::size_t n = projection.triangles.size();
  constexpr std::uint32_t unpainted = 0xffffffffu;
  // The place in painting order of each face drawn whole.
  std::vector<std::uint32_t> place(n, unpainted);
  std::vector<bool> whole(n, false);
  for (std::size_t k = 0; k < visible.pieces.size(); ++k) {
    const VectorVisibleFaces::Piece& piece = visible.pieces[k];
    if (piece.count != 0) continue;
    place[piece.triangle] = static_cast<std::uint32_t>(k);
    whole[piece.triangle] = true;
  }
  // The faces drawn whole meet across the sides the pass paired where both
  // are drawn whole. The rest of their sides are paired among themselves:
  // every side of a face the pass did not take, and those of the others
  // without a partner drawn whole. So two faces drawn whole that share a
  // side are each other's neighbours across it, as if paired among the
  // faces drawn whole alone; where a third one drawn whole has the side too,
  // the pass's pair stands (reaching over either later face is safe).
  std::vector<std::uint32_t> rest;
  for (const VectorVisibleFaces::Piece& piece : visible.pieces) {
    if (piece.count != 0) continue;
    const std::uint32_t f = piece.triangle;
    const bool took = neighbours.took(f);
    for (std::uint32_t s = 0; s < 3; ++s) {
      const std::uint32_t other = took ? neighbours.across(f, static_cast<int>(s)) : VectorSideNeighbours::none;
      if (other == VectorSideNeighbours::none || !whole[other]) rest.push_back(3 * f + s);
    }
  }
  neighbours.pair(projection, rest, threads);
  // First which corners of its later neighbours each piece drawn whole
  // takes (bit 3 side + corner), and so how many corners it comes to; then
  // the corners, each piece's after those of the pieces before it, into
  // room made once for all of them.
  const std::size_t pieces = visible.pieces.size();
  std::vector<std::uint16_t> taken(pieces, 0);
  const std::size_t chunks = VectorParallel::chunksFor(pieces, 8192);
  std::vector<std::size_t> chunkCorners(chunks + 1, 0);
  VectorParallel::forChunks(threads, pieces, chunks, [&](std::size_t chunk, std::size_t b, std::size_t e) {
    std::size_t count = 0;
    for (std::size_t k = b; k < e; ++k) {
      const VectorVisibleFaces::Piece& piece = visible.pieces[k];
      if (piece.count != 0) continue;
      const VectorProjection::Triangle& t = projection.triangles[piece.triangle];
      std::uint16_t bits = 0;
      for (int s = 0; s < 3; ++s) {
        int next = (s + 1) % 3;
        std::uint32_t other = neighbours.across(piece.triangle, s);
        if (other == VectorSideNeighbours::none || !whole[other] || place[other] < k) continue;
        // The later face's corner off the shared side, if it lies beyond it.
        const VectorProjection::Triangle& o = projection.triangles[other];
        for (int c = 0; c < 3; ++c) {
          bool onSide = (o.x[c] == t.x[s] && o.y[c] == t.y[s]) || (o.x[c] == t.x[next] && o.y[c] == t.y[next]);
          if (onSide) continue;
          double beyond = side(t, s, next, o.x[c], o.y[c]);
          double own = side(t, s, next, t.x[(s + 2) % 3], t.y[(s + 2) % 3]);
          if ((beyond > 0 && own < 0) || (beyond < 0 && own > 0)) bits |= 1u << (3 * s + c);
        }
      }
      taken[k] = bits;
      if (bits) count += 3 + static_cast<std::size_t>(__builtin_popcount(bits));
    }
    chunkCorners[chunk + 1] = count;
  });
  chunkCorners[0] = visible.corners.size();
  for (std::size_t c = 0; c < chunks; ++c) chunkCorners[c + 1] += chunkCorners[c];
  visible.corners.resize(chunkCorners[chunks]);
  VectorParallel::forChunks(threads, pieces, chunks, [&](std::size_t chunk, std::size_t b, std::size_t e) {
    std::size_t at = chunkCorners[chunk];
    for (std::size_t k = b; k < e; ++k) {
      if (!taken[k]) continue;
      VectorVisibleFaces::Piece& piece = visible.pieces[k];
      const VectorProjection::Triangle& t = projection.triangles[piece.triangle];
      piece.first = static_cast<std::uint32_t>(at);
      for (int s = 0; s < 3; ++s) {
        visible.corners[at++] = {t.x[s], t.y[s]};
        if (!(taken[k] >> (3 * s) & 7)) continue;
        const VectorProjection::Triangle& o = projection.triangles[neighbours.across(piece.triangle, s)];
        for (int c = 0; c < 3; ++c)
          if (taken[k] >> (3 * s + c) & 1) visible.corners[at++] = {o.x[c], o.y[c]};
      }
      piece.count = static_cast<std::uint32_t>(at - piece.first);
    }
  });
}

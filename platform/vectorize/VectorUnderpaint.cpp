// VectorUnderpaint: the faces drawn whole, paired across their shared sides, and the later neighbour's corner added.
#include "vectorize/VectorUnderpaint.h"

#include "vectorize/VectorSideNeighbours.h"

namespace {

double side(const VectorProjection::Triangle& t, int from, int to, double x, double y) {
  return (static_cast<double>(t.x[to]) - t.x[from]) * (y - t.y[from]) -
         (static_cast<double>(t.y[to]) - t.y[from]) * (x - t.x[from]);
}

}  // namespace

void VectorUnderpaint::run(const VectorProjection& projection, int threads,
                           VectorVisibleFaces& visible) {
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
  VectorSideNeighbours neighbours;
  neighbours.build(projection, whole, threads);
  for (std::size_t k = 0; k < visible.pieces.size(); ++k) {
    VectorVisibleFaces::Piece& piece = visible.pieces[k];
    if (piece.count != 0) continue;
    const VectorProjection::Triangle& t = projection.triangles[piece.triangle];
    std::uint32_t first = static_cast<std::uint32_t>(visible.corners.size());
    bool reaches = false;
    for (int s = 0; s < 3; ++s) {
      int next = (s + 1) % 3;
      visible.corners.push_back({t.x[s], t.y[s]});
      std::uint32_t other = neighbours.across(piece.triangle, s);
      if (other == VectorSideNeighbours::none || place[other] < k) continue;
      // The later face's corner off the shared side, if it lies beyond it.
      const VectorProjection::Triangle& o = projection.triangles[other];
      for (int c = 0; c < 3; ++c) {
        bool onSide = (o.x[c] == t.x[s] && o.y[c] == t.y[s]) || (o.x[c] == t.x[next] && o.y[c] == t.y[next]);
        if (onSide) continue;
        double beyond = side(t, s, next, o.x[c], o.y[c]);
        double own = side(t, s, next, t.x[(s + 2) % 3], t.y[(s + 2) % 3]);
        if ((beyond > 0 && own < 0) || (beyond < 0 && own > 0)) {
          visible.corners.push_back({o.x[c], o.y[c]});
          reaches = true;
        }
      }
    }
    if (reaches) {
      piece.first = first;
      piece.count = static_cast<std::uint32_t>(visible.corners.size()) - first;
    } else {
      visible.corners.resize(first);
    }
  }
}

// VectorDrafterEdges: every side keyed by its corners and sorted, so the faces sharing one come together, then weighed.
#include "vectorize/VectorDrafterEdges.h"

#include "vectorize/VectorParallel.h"

#include <cmath>

namespace {

struct Side {
  SbVec3f a, b;  // a before b
  std::uint32_t triangle;
  std::uint8_t side;
  bool forward;  // the face runs from a to b
};

bool lessPoint(const SbVec3f& p, const SbVec3f& q) {
  for (int i = 0; i < 3; ++i)
    if (p[i] != q[i]) return p[i] < q[i];
  return false;
}

bool lessSide(const Side& p, const Side& q) {
  if (p.a != q.a) return lessPoint(p.a, q.a);
  if (p.b != q.b) return lessPoint(p.b, q.b);
  if (p.triangle != q.triangle) return p.triangle < q.triangle;
  return p.side < q.side;
}

}  // namespace

void VectorDrafterEdges::masks(const VectorScene& scene, const VectorView& view, float foldAngle,
                               int threads, std::vector<std::uint8_t>& masks) {
  const std::size_t n = scene.triangles.size();
  masks.assign(n, 0);
  // Each face's unit normal and whether it turns to the eye (its corners
  // counter-clockwise on the screen); faces with a corner behind the eye
  // count as turned to it.
  std::vector<SbVec3f> normals(n);
  std::vector<std::uint8_t> facing(n);
  VectorParallel::forChunks(threads, n, VectorParallel::chunksFor(n, 4096), [&](std::size_t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const VectorScene::Triangle& t = scene.triangles[i];
      SbVec3f normal = (t.points[1] - t.points[0]).cross(t.points[2] - t.points[0]);
      normal.normalize();
      normals[i] = normal;
      double clip[3][4];
      bool inFront = true;
      for (int k = 0; k < 3; ++k) {
        view.toClip(t.points[k], clip[k]);
        inFront = inFront && clip[k][3] > 0;
      }
      if (!inFront) {
        facing[i] = 1;
        continue;
      }
      double x[3], y[3];
      for (int k = 0; k < 3; ++k) {
        x[k] = clip[k][0] / clip[k][3];
        y[k] = clip[k][1] / clip[k][3];
      }
      double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
      facing[i] = area >= 0;
    }
  });

  std::vector<Side> sides;
  sides.reserve(n * 3);
  for (std::uint32_t i = 0; i < n; ++i) {
    const VectorScene::Triangle& t = scene.triangles[i];
    for (std::uint8_t s = 0; s < 3; ++s) {
      // A side no face marks is drawn by none: it need not be matched.
      if (!(t.edgeMask & (1u << s))) continue;
      SbVec3f a = t.points[s], b = t.points[(s + 1) % 3];
      if (a == b) continue;
      bool forward = true;
      if (lessPoint(b, a)) {
        std::swap(a, b);
        forward = false;
      }
      sides.push_back(Side{a, b, i, s, forward});
    }
  }
  VectorParallel::sort(threads, sides.begin(), sides.end(), lessSide);

  const double cosFold = std::cos(static_cast<double>(foldAngle) * M_PI / 180);
  for (std::size_t first = 0; first < sides.size();) {
    std::size_t last = first + 1;
    while (last < sides.size() && sides[last].a == sides[first].a && sides[last].b == sides[first].b) ++last;
    bool keep = last - first != 2;  // an outline, or where three or more faces meet
    if (!keep) {
      const Side& p = sides[first];
      const Side& q = sides[first + 1];
      const VectorScene::Triangle& s = scene.triangles[p.triangle];
      const VectorScene::Triangle& t = scene.triangles[q.triangle];
      // Faces wound alike run through their shared side the opposite ways.
      bool alike = p.forward != q.forward;
      SbVec3f np = normals[p.triangle], nq = alike ? normals[q.triangle] : -normals[q.triangle];
      bool turnedApart = (facing[p.triangle] != facing[q.triangle]) == alike;
      keep = !(s.color == t.color) || s.lit != t.lit || turnedApart ||
             np == SbVec3f(0, 0, 0) || nq == SbVec3f(0, 0, 0) || np.dot(nq) < cosFold;
    }
    if (keep)
      for (std::size_t k = first; k < last; ++k) {
        const Side& side = sides[k];
        masks[side.triangle] |= scene.triangles[side.triangle].edgeMask & (1u << side.side);
      }
    first = last;
  }
}

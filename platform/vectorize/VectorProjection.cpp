// VectorProjection: clipping, shading and the mapping of faces, lines, face edges and points onto the raster.
#include "vectorize/VectorProjection.h"

#include "vectorize/VectorClipper.h"
#include "vectorize/VectorLighting.h"
#include "vectorize/VectorParallel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct EdgeKey {
  SbVec3f a, b;
  std::uint32_t triangle;
  bool back;  // of a face seen from behind
};

bool lessPoint(const SbVec3f& p, const SbVec3f& q) {
  for (int i = 0; i < 3; ++i)
    if (p[i] != q[i]) return p[i] < q[i];
  return false;
}

bool lessEdge(const EdgeKey& p, const EdgeKey& q) {
  if (p.a != q.a) return lessPoint(p.a, q.a);
  if (p.b != q.b) return lessPoint(p.b, q.b);
  return p.triangle < q.triangle;
}

SbColor mean(const SbColor& a, const SbColor& b) {
  return SbColor((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
}

}  // namespace

bool VectorProjection::toScreen(const VectorView& view, const double clip[4], float& x, float& y,
                                float& depth, double& scale) const {
  if (!(clip[3] != 0)) return false;
  double px = ((clip[0] / clip[3] + 1) * 0.5 - originX) * scaleX;
  double py = ((clip[1] / clip[3] + 1) * 0.5 - originY) * scaleY;
  double d = view.depth(clip);
  if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(d)) return false;
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  depth = static_cast<float>(d);
  scale = std::max(scale, std::fabs(d));
  return true;
}

void VectorProjection::build(const VectorScene& scene, const VectorView& view,
                             int rasterLongSide, bool faceEdges, int threads) {
  triangles.clear();
  colors.clear();
  segments.clear();
  strokes.clear();
  points.clear();
  depthScale = 0;
  const double fx = frame.x1 - frame.x0, fy = frame.y1 - frame.y0;
  left = view.viewportLeft + frame.x0 * view.viewportWidth;
  bottom = view.viewportBottom + frame.y0 * view.viewportHeight;
  double w = view.viewportWidth * fx, h = view.viewportHeight * fy;
  int longSide = std::max(1, rasterLongSide);
  if (w >= h) {
    rasterWidth = longSide;
    rasterHeight = std::max(1, static_cast<int>(std::lround(longSide * (w > 0 ? h / w : 1))));
  } else {
    rasterHeight = longSide;
    rasterWidth = std::max(1, static_cast<int>(std::lround(longSide * w / h)));
  }
  pixelWidth = w / rasterWidth;
  pixelHeight = h / rasterHeight;
  originX = frame.x0;
  originY = frame.y0;
  scaleX = rasterWidth / fx;
  scaleY = rasterHeight / fy;
  if (!(w > 0 && h > 0)) return;  // no room for a picture

  // Faces by chunks, each chunk's triangles written into the lists where its
  // faces lie in the scene's (a face gives one unless clipping cuts it into
  // more), what finds no room there kept apart; then the chunks closed up in
  // order. So the faces are not held twice, in chunks and joined.
  VectorLighting lighting(scene, view);
  struct Faces {
    std::size_t end = 0;  // one past the last triangle written in place
    std::vector<Triangle> triangles;  // those beyond the chunk's room
    std::vector<SbColor> colors;
    double depthScale = 0;
  };
  const std::size_t count = scene.triangles.size();
  triangles.resize(count);
  colors.resize(count);
  std::vector<Faces> faceChunks(VectorParallel::chunksFor(count, 2048));
  const std::size_t chunks = faceChunks.size();
  auto chunkBegin = [&](std::size_t chunk) { return count * chunk / chunks; };
  VectorParallel::forChunks(threads, count, chunks,
                            [&](std::size_t chunk, std::size_t begin, std::size_t end) {
    Faces& out = faceChunks[chunk];
    std::size_t at = begin;
    for (std::size_t k = begin; k < end; ++k) {
      const VectorScene::Triangle& t = scene.triangles[k];
      if (view.seesBack(t)) continue;
      double clip[3][4];
      unsigned all = ~0u, any = 0;
      for (int i = 0; i < 3; ++i) {
        view.toClip(t.points[i], clip[i]);
        unsigned code = VectorClipper::outcode(clip[i]);
        all &= code;
        any |= code;
      }
      if (all) continue;  // wholly outside one plane
      SbColor color = lighting.shade(t);
      auto emit = [&](const double* a, const double* b, const double* c) {
        Triangle s;
        const double* corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i)
          if (!toScreen(view, corners[i], s.x[i], s.y[i], s.depth[i], out.depthScale)) return;
        if (at < end) {
          triangles[at] = s;
          colors[at] = color;
          ++at;
        } else {
          out.triangles.push_back(s);
          out.colors.push_back(color);
        }
      };
      if (!any) {
        emit(clip[0], clip[1], clip[2]);
        continue;
      }
      double cut[VectorClipper::maxCorners][4];
      int n = VectorClipper::clipPolygon(clip, 3, cut);
      for (int i = 1; i + 1 < n; ++i) emit(cut[0], cut[i], cut[i + 1]);
    }
    out.end = at;
  });
  // Each chunk's triangles move down to follow the chunks before it; those
  // beyond a chunk's room follow them when they fit before the next chunk's,
  // else the rest of the chunks are gathered apart and appended.
  std::size_t size = 0;
  std::size_t chunk = 0;
  for (; chunk < chunks; ++chunk) {
    Faces& c = faceChunks[chunk];
    const std::size_t begin = chunkBegin(chunk), inPlace = c.end - begin;
    const std::size_t room = chunk + 1 < chunks ? chunkBegin(chunk + 1) : count;
    if (size + inPlace + c.triangles.size() > room) break;
    std::copy(triangles.begin() + begin, triangles.begin() + c.end, triangles.begin() + size);
    std::copy(colors.begin() + begin, colors.begin() + c.end, colors.begin() + size);
    size += inPlace;
    std::copy(c.triangles.begin(), c.triangles.end(), triangles.begin() + size);
    std::copy(c.colors.begin(), c.colors.end(), colors.begin() + size);
    size += c.triangles.size();
    depthScale = std::max(depthScale, c.depthScale);
    c = Faces();
  }
  if (chunk < chunks) {
    std::vector<Triangle> restTriangles;
    std::vector<SbColor> restColors;
    for (; chunk < chunks; ++chunk) {
      Faces& c = faceChunks[chunk];
      const std::size_t begin = chunkBegin(chunk);
      restTriangles.insert(restTriangles.end(), triangles.begin() + begin, triangles.begin() + c.end);
      restColors.insert(restColors.end(), colors.begin() + begin, colors.begin() + c.end);
      restTriangles.insert(restTriangles.end(), c.triangles.begin(), c.triangles.end());
      restColors.insert(restColors.end(), c.colors.begin(), c.colors.end());
      depthScale = std::max(depthScale, c.depthScale);
      c = Faces();
    }
    triangles.resize(size);
    colors.resize(size);
    triangles.insert(triangles.end(), restTriangles.begin(), restTriangles.end());
    colors.insert(colors.end(), restColors.begin(), restColors.end());
  } else {
    triangles.resize(size);
    colors.resize(size);
  }

  // Lines, then the sides of faces, by chunks likewise.
  std::vector<const VectorScene::Polyline*> lines;
  for (const VectorScene::Polyline& line : scene.polylines)
    if (line.first <= scene.lineVertices.size() && line.count <= scene.lineVertices.size() - line.first)
      lines.push_back(&line);
  addPolylines(view, threads, lines.size(), [&](std::size_t i, Lines& out) {
    const VectorScene::Polyline& line = *lines[i];
    addPolyline(view, scene.lineVertices.data() + line.first, static_cast<int>(line.count),
                line.closed, line.width, false, out);
  });

  if (faceEdges) {
    std::vector<EdgeKey> edges;
    auto maskOf = [&](std::uint32_t i) -> unsigned {
      return edgeMasks ? edgeMasks[i] : scene.triangles[i].edgeMask;
    };
    for (std::uint32_t i = 0; i < scene.triangles.size(); ++i) {
      const VectorScene::Triangle& t = scene.triangles[i];
      // A face left out gives no sides of its own, or only hidden ones: a
      // side it shares with a face drawn is that face's.
      const bool back = view.seesBack(t);
      if (back && !backSidesHidden) continue;
      // A face that repeats the one before it, corners in the same order,
      // adds no side that one has not: each side is outlined once, in the
      // colour of the first face drawn that has it (else of the first face
      // left out), and that face comes before.
      if (i > 0) {
        const VectorScene::Triangle& before = scene.triangles[i - 1];
        if (t.points[0] == before.points[0] && t.points[1] == before.points[1] &&
            t.points[2] == before.points[2] && (maskOf(i) & ~maskOf(i - 1) & 7u) == 0 &&
            (back || !view.seesBack(before)))
          continue;
      }
      for (int side = 0; side < 3; ++side) {
        if (!(maskOf(i) & (1 << side))) continue;
        SbVec3f a = t.points[side], b = t.points[(side + 1) % 3];
        // A side of no length (at a pole of a sphere) outlines nothing.
        if (a == b) continue;
        if (lessPoint(b, a)) std::swap(a, b);
        edges.push_back(EdgeKey{a, b, i, back});
      }
    }
    // No two keys are equal: they differ in their triangle at least.
    VectorParallel::sort(threads, edges.begin(), edges.end(), lessEdge);
    std::vector<std::size_t> unique;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      if (i == 0 || !(edges[i].a == edges[i - 1].a && edges[i].b == edges[i - 1].b))
        unique.push_back(i);
      else if (edges[unique.back()].back && !edges[i].back)
        unique.back() = i;
    }
    addPolylines(view, threads, unique.size(), [&](std::size_t i, Lines& out) {
      const EdgeKey& edge = edges[unique[i]];
      const SbColor& color = scene.triangles[edge.triangle].color;
      VectorScene::LineVertex ends[2] = {{edge.a, color}, {edge.b, color}};
      const std::size_t made = out.strokes.size();
      addPolyline(view, ends, 2, false, 1, true, out);
      for (std::size_t k = made; k < out.strokes.size(); ++k) out.strokes[k].hiddenOnly = edge.back;
    });
  }

  for (const VectorScene::Point& p : scene.points) {
    double clip[4];
    view.toClip(p.position, clip);
    if (VectorClipper::outcode(clip)) continue;
    Point s;
    if (!toScreen(view, clip, s.x, s.y, s.depth, depthScale)) continue;
    s.color = p.color;
    s.size = p.size > 0 ? p.size : 1;
    points.push_back(s);
  }
}

template <class Add>
void VectorProjection::addPolylines(const VectorView&, int threads, std::size_t count, Add&& add) {
  std::vector<Lines> chunks(VectorParallel::chunksFor(count, 1024));
  VectorParallel::forChunks(threads, count, chunks.size(), [&](std::size_t chunk, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) add(i, chunks[chunk]);
  });
  for (Lines& chunk : chunks) {
    std::uint32_t offset = static_cast<std::uint32_t>(segments.size());
    for (Stroke& stroke : chunk.strokes) stroke.firstSegment += offset;
    segments.insert(segments.end(), chunk.segments.begin(), chunk.segments.end());
    strokes.insert(strokes.end(), chunk.strokes.begin(), chunk.strokes.end());
    points.insert(points.end(), chunk.points.begin(), chunk.points.end());
    depthScale = std::max(depthScale, chunk.depthScale);
    chunk = Lines();
  }
}

void VectorProjection::addPolyline(const VectorView& view,
                                   const VectorScene::LineVertex* vertices, int count,
                                   bool closed, float width, bool faceSide, Lines& out) const {
  std::vector<Segment>& segments = out.segments;
  std::vector<Stroke>& strokes = out.strokes;
  std::vector<Point>& points = out.points;
  if (count < 1) return;
  float strokeWidth = width > 0 ? width : 1;
  if (count == 1) {
    // A line of one vertex is drawn as a dot of the line's width.
    double clip[4];
    view.toClip(vertices[0].point, clip);
    if (VectorClipper::outcode(clip)) return;
    Point s;
    if (!toScreen(view, clip, s.x, s.y, s.depth, out.depthScale)) return;
    s.color = vertices[0].color;
    s.size = strokeWidth;
    points.push_back(s);
    return;
  }
  int segmentCount = closed && count > 2 ? count : count - 1;
  bool open = false;            // a stroke is under way
  bool wholeLine = true;        // nothing cut, one colour: a closed line stays closed
  std::size_t strokeIndex = 0;
  for (int i = 0; i < segmentCount; ++i) {
    const VectorScene::LineVertex& a = vertices[i];
    const VectorScene::LineVertex& b = vertices[(i + 1) % count];
    SbColor color = mean(a.color, b.color);
    double ca[4], cb[4], t0, t1;
    view.toClip(a.point, ca);
    view.toClip(b.point, cb);
    if (!VectorClipper::clipSegment(ca, cb, t0, t1)) {
      open = false;
      wholeLine = false;
      continue;
    }
    double p[4], q[4];
    for (int k = 0; k < 4; ++k) {
      p[k] = ca[k] + t0 * (cb[k] - ca[k]);
      q[k] = ca[k] + t1 * (cb[k] - ca[k]);
    }
    Segment s;
    if (!toScreen(view, p, s.x[0], s.y[0], s.depth[0], out.depthScale) ||
        !toScreen(view, q, s.x[1], s.y[1], s.depth[1], out.depthScale) ||
        (faceSide && s.x[0] == s.x[1] && s.y[0] == s.y[1])) {
      // A face's side seen end on is no line of its outline.
      open = false;
      wholeLine = false;
      continue;
    }
    bool continues = open && t0 == 0 && strokes[strokeIndex].color == color;
    if (!continues) {
      if (open || i > 0) wholeLine = false;
      Stroke stroke;
      stroke.firstSegment = static_cast<std::uint32_t>(segments.size());
      stroke.color = color;
      stroke.width = strokeWidth;
      strokes.push_back(stroke);
      strokeIndex = strokes.size() - 1;
    }
    segments.push_back(s);
    ++strokes[strokeIndex].segmentCount;
    open = t1 == 1;
    if (!open) wholeLine = false;
  }
  if (closed && count > 2 && wholeLine && !strokes.empty()) strokes[strokeIndex].closed = true;
}

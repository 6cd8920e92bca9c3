// ModelMeshShapes: a mesh's faces, lines and points, with their coordinates and vertex colours, made into scene nodes.
#include "scene/ModelMeshShapes.h"

#include "scene/SbColor.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoMaterial.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoPointSet.h"
#include "scene/SoSeparator.h"

#include <assimp/mesh.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

float boundedAlpha(float alpha) { return std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f); }

// Vertex colours: red, green and blue; their alpha is taken apart.
SbColor toColor(const ModelMeshView::Rgba& c) { return {c.r, c.g, c.b}; }

bool sameColor(const ModelMeshView::Rgba& a, const ModelMeshView::Rgba& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

template <typename T>
ModelMeshView::Rgba normalized(const unsigned char* at, int channels, float largest) {
  T c[4] = {0, 0, 0, 0};
  std::memcpy(c, at, channels * sizeof(T));
  return {c[0] / largest, c[1] / largest, c[2] / largest, channels == 4 ? c[3] / largest : 1.0f};
}

}  // namespace

ModelMeshView::Rgba ModelMeshView::color(std::size_t v) const {
  const unsigned char* at = colors + v * colorStride;
  switch (colorLayout) {
    case RGBA_FLOAT: {
      Rgba c;
      std::memcpy(&c, at, sizeof c);
      return c;
    }
    case RGB_FLOAT: {
      float c[3];
      std::memcpy(c, at, sizeof c);
      return {c[0], c[1], c[2], 1};
    }
    case RGBA_UNORM8: return normalized<std::uint8_t>(at, 4, 255.0f);
    case RGB_UNORM8: return normalized<std::uint8_t>(at, 3, 255.0f);
    case RGBA_UNORM16: return normalized<std::uint16_t>(at, 4, 65535.0f);
    case RGB_UNORM16: return normalized<std::uint16_t>(at, 3, 65535.0f);
    case NO_COLORS: break;
  }
  return {1, 1, 1, 1};
}

const unsigned* ModelMeshView::face(std::size_t f, unsigned& count) const {
  if (faces) {
    count = faces[f].mNumIndices;
    return faces[f].mIndices;
  }
  count = 3;
  return triangles + 3 * f;
}

void ModelMeshShapes::measureBulk(const std::vector<ModelMeshView>& meshes) {
  constexpr std::size_t samples = 100000;
  std::size_t total = 0;
  for (const ModelMeshView& mesh : meshes) total += mesh.vertexCount;
  const std::size_t step = std::max<std::size_t>(1, total / samples);
  std::vector<SbVec3f> sample;
  std::size_t counted = 0;
  for (const ModelMeshView& mesh : meshes) {
    // The first vertex of this mesh that is a multiple of step in the count.
    std::size_t v = (step - counted % step) % step;
    for (; v < mesh.vertexCount; v += step) {
      const SbVec3f p = mesh.point(v);
      if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) sample.push_back(p);
    }
    counted += mesh.vertexCount;
  }
  if (sample.empty()) return;
  const auto median = [](std::vector<float>& values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  std::vector<float> values(sample.size());
  for (int axis = 0; axis < 3; ++axis) {
    for (std::size_t i = 0; i < sample.size(); ++i) values[i] = sample[i][axis];
    bulkCentre[axis] = median(values);
  }
  for (std::size_t i = 0; i < sample.size(); ++i)
    values[i] = std::max({std::abs(sample[i][0] - bulkCentre[0]),
                          std::abs(sample[i][1] - bulkCentre[1]),
                          std::abs(sample[i][2] - bulkCentre[2])});
  bulkReach = 1e6f * median(values);
}

std::vector<char> ModelMeshShapes::unusableVertices(const ModelMeshView& mesh) const {
  constexpr float largest = 1e18f;
  std::vector<char> unusable;
  // Nearly every mesh has no such vertex: one pass without branches tells
  // (a NaN fails every comparison, an infinity the first), and only a mesh
  // that has one is looked at vertex by vertex.
  const float reach = bulkReach > 0 ? bulkReach : std::numeric_limits<float>::infinity();
  bool any = false;
  for (std::size_t v = 0; v < mesh.vertexCount; ++v) {
    const SbVec3f p = mesh.point(v);
    bool usable = true;
    for (int axis = 0; axis < 3; ++axis)
      usable &= (std::abs(p[axis]) <= largest) & (std::abs(p[axis] - bulkCentre[axis]) <= reach);
    any |= !usable;
  }
  if (!any) return unusable;
  for (std::size_t v = 0; v < mesh.vertexCount; ++v) {
    const SbVec3f p = mesh.point(v);
    char kind = 0;
    for (int axis = 0; axis < 3 && kind != 1; ++axis) {
      const float c = p[axis];
      if (!std::isfinite(c))
        kind = 1;
      else if (std::abs(c) > largest ||
               (bulkReach > 0 && std::abs(c - bulkCentre[axis]) > bulkReach))
        kind = 2;
    }
    if (kind && unusable.empty()) unusable.assign(mesh.vertexCount, 0);
    if (kind) unusable[v] = kind;
  }
  return unusable;
}

SbVec3f ModelMeshShapes::pointOf(const ModelMeshView& mesh, std::size_t vertex,
                                 const std::vector<char>& unusable) const {
  if (!unusable.empty() && unusable[vertex])
    return {bulkCentre[0], bulkCentre[1], bulkCentre[2]};
  return mesh.point(vertex);
}

bool ModelMeshShapes::leavesOutFace(const std::vector<char>& unusable, const unsigned* index,
                                    unsigned count) {
  if (unusable.empty()) return false;
  char worst = 0;
  for (unsigned k = 0; k < count; ++k)
    if (index[k] < unusable.size() && unusable[index[k]] > 0)
      worst = worst == 1 ? 1 : unusable[index[k]];
  if (worst == 1) ++nonFiniteFaces;
  else if (worst == 2) ++farFaces;
  return worst != 0;
}

bool ModelMeshShapes::readsVertexAlpha(const ModelMeshView& mesh, const AlphaUse& alpha) {
  if (!alpha.read || !mesh.hasColors()) return false;
  bool belowOne = false, aboveZero = false;
  for (std::size_t v = 0; v < mesh.vertexCount && !(belowOne && aboveZero); ++v) {
    const float a = boundedAlpha(mesh.color(v).a);
    belowOne = belowOne || a < 1;
    aboveZero = aboveZero || a > 0;
  }
  return belowOne && aboveZero;
}

float ModelMeshShapes::meanAlpha(const ModelMeshView& mesh, const unsigned* index, unsigned count) {
  const float first = boundedAlpha(mesh.color(index[0]).a);
  bool same = true;
  double sum = 0;
  for (unsigned k = 0; k < count; ++k) {
    const float a = boundedAlpha(mesh.color(index[k]).a);
    same = same && a == first;
    sum += a;
  }
  return same ? first : static_cast<float>(sum / count);
}

std::vector<float> ModelMeshShapes::transparenciesOf(const std::vector<float>& alphas, float otherwise) {
  if (alphas.empty()) return {1 - otherwise};
  if (std::all_of(alphas.begin(), alphas.end(), [&](float a) { return a == alphas.front(); }))
    return {1 - alphas.front()};
  std::vector<float> transparencies;
  transparencies.reserve(alphas.size());
  for (float a : alphas) transparencies.push_back(1 - a);
  return transparencies;
}

std::vector<std::string> ModelMeshShapes::leftOut() const {
  std::vector<std::string> features;
  if (nonFiniteFaces)
    features.push_back(std::to_string(nonFiniteFaces) + (nonFiniteFaces == 1 ? " face" : " faces") +
                       " with a corner that is no number (NaN or infinite)");
  if (farFaces)
    features.push_back(std::to_string(farFaces) + (farFaces == 1 ? " face" : " faces") +
                       " with a corner far beyond the rest of the scene");
  return features;
}

bool ModelMeshShapes::sameVertex(const ModelMeshView& mesh, unsigned a, unsigned b) const {
  return a == b || (mesh.point(a) == mesh.point(b) &&
                    (!mesh.hasColors() || sameColor(mesh.color(a), mesh.color(b))));
}

// The vertices stay as the reader gives them, each with its own colour. The
// drawing takes every face's corners as they are, so joining the vertices
// that repeat would only save memory, at a cost beyond what the smaller
// scene saves later (a hash table of a million faces' corners takes 0.2 s
// by position, 0.4 s by position and colour); Assimp's own joining looks at
// positions alone. Where every face's corners share one colour, as in a
// file that repeats its vertices to give each face a colour of its own, the
// colour is bound to the face.
void ModelMeshShapes::add(const ModelMeshView& mesh, const AlphaUse& alpha, SoSeparator* parent) {
  const bool colors = mesh.hasColors();
  std::vector<int> faceCorners, lines;
  std::vector<unsigned> points;
  std::vector<SbColor> faceColors;
  std::size_t polygons = 0;
  bool colorPerFace = colors;
  int lineEnd = -1;  // the last corner of the polyline being built
  const std::vector<char> unusable = unusableVertices(mesh);
  const bool vertexAlpha = readsVertexAlpha(mesh, alpha);
  const bool masked = alpha.maskCutoff >= 0;
  std::vector<float> faceAlphas;  // with vertex alpha, not masked
  for (std::size_t f = 0; f < mesh.faceCount; ++f) {
    unsigned count;
    const unsigned* index = mesh.face(f, count);
    if (leavesOutFace(unusable, index, count)) {
      lineEnd = -1;
      continue;
    }
    if (count >= 3) {
      const float faceAlpha = alpha.opacity * (vertexAlpha ? meanAlpha(mesh, index, count) : 1.0f);
      if (masked && faceAlpha < alpha.maskCutoff) continue;
      if (vertexAlpha && !masked) faceAlphas.push_back(faceAlpha);
      if (faceCorners.empty()) {
        faceCorners.reserve(4 * (mesh.faceCount - f));
        if (colors) faceColors.reserve(mesh.faceCount - f);
      }
      ++polygons;
      faceCorners.insert(faceCorners.end(), index, index + count);
      faceCorners.push_back(-1);
      if (colorPerFace) {
        const ModelMeshView::Rgba first = mesh.color(index[0]);
        for (unsigned k = 1; k < count && colorPerFace; ++k)
          colorPerFace = sameColor(mesh.color(index[k]), first);
        faceColors.push_back(toColor(first));
      }
    } else if (count == 2) {
      // Readers hand line strips over as separate segments, some with
      // vertices of their own: a segment that starts where the last one
      // ended, in the same colour, goes on the same polyline.
      if (lineEnd < 0 || !sameVertex(mesh, static_cast<unsigned>(lineEnd), index[0])) {
        if (!lines.empty()) lines.push_back(-1);
        lines.push_back(static_cast<int>(index[0]));
      }
      lines.push_back(static_cast<int>(index[1]));
      lineEnd = static_cast<int>(index[1]);
    } else if (count == 1) {
      points.push_back(index[0]);
    }
  }
  // A line set bound per face would take one colour per polyline.
  if (!lines.empty()) colorPerFace = false;

  if (!faceCorners.empty() || !lines.empty()) {
    if (colors) {
      // Bound per vertex, each vertex's transparency goes with its colour,
      // and a face takes the mean of its corners'.
      auto material = new SoMaterial;
      parent->addChild(material);
      material->transparency = transparenciesOf({}, masked ? 1 : alpha.opacity);
      if (colorPerFace) {
        material->diffuseColor = std::move(faceColors);
        if (!faceAlphas.empty()) material->transparency = transparenciesOf(faceAlphas, 1);
      } else {
        material->diffuseColor.clear();
        material->diffuseColor.reserve(mesh.vertexCount);
        for (std::size_t v = 0; v < mesh.vertexCount; ++v)
          material->diffuseColor.push_back(toColor(mesh.color(v)));
        if (vertexAlpha && !masked) {
          std::vector<float> alphas;
          alphas.reserve(mesh.vertexCount);
          for (std::size_t v = 0; v < mesh.vertexCount; ++v)
            alphas.push_back(alpha.opacity * boundedAlpha(mesh.color(v).a));
          material->transparency = transparenciesOf(alphas, 1);
        }
      }
      parent->addChild(new SoMaterialBinding(colorPerFace ? SoMaterialBinding::PER_FACE
                                                          : SoMaterialBinding::PER_VERTEX_INDEXED));
    }
    auto coordinates = new SoCoordinate3;
    parent->addChild(coordinates);
    coordinates->point.reserve(mesh.vertexCount);
    for (std::size_t v = 0; v < mesh.vertexCount; ++v)
      coordinates->point.push_back(pointOf(mesh, v, unusable));
    vertices += mesh.vertexCount;
  }
  if (!faceCorners.empty()) {
    faces += polygons;
    auto faceSet = new SoIndexedFaceSet;
    parent->addChild(faceSet);
    faceSet->coordIndex = std::move(faceCorners);
  }
  if (!lines.empty()) {
    auto lineSet = new SoIndexedLineSet;
    parent->addChild(lineSet);
    lineSet->coordIndex = std::move(lines);
  }
  if (!points.empty()) {
    // A point set takes its coordinates in order: give the points theirs,
    // with their vertex colours in the same order.
    auto group = new SoSeparator;
    parent->addChild(group);
    auto coordinates = new SoCoordinate3;
    group->addChild(coordinates);
    for (unsigned p : points) coordinates->point.push_back(mesh.point(p));
    if (colors) {
      auto material = new SoMaterial;
      group->addChild(material);
      material->diffuseColor.clear();
      for (unsigned p : points) material->diffuseColor.push_back(toColor(mesh.color(p)));
      group->addChild(new SoMaterialBinding(SoMaterialBinding::PER_VERTEX));
    }
    group->addChild(new SoPointSet);
    vertices += points.size();
  }
}

// ModelMeshShapes: a mesh's faces, lines and points, with their coordinates and vertex colours, made into scene nodes.
#pragma once

#include "scene/SbVec3f.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

struct aiFace;
class SoSeparator;

// A mesh as a reader holds it, read in place: its points (three floats
// each, pointStride bytes apart), its first set of vertex colours in one of
// the layouts files use, and its faces, either each with its own list of
// corners (Assimp's) or three corners a face in one list.
struct ModelMeshView {
  enum ColorLayout { NO_COLORS, RGBA_FLOAT, RGB_FLOAT, RGBA_UNORM8, RGB_UNORM8, RGBA_UNORM16, RGB_UNORM16 };
  struct Rgba {
    float r, g, b, a;
  };

  std::size_t vertexCount = 0;
  const unsigned char* points = nullptr;
  std::size_t pointStride = 3 * sizeof(float);
  ColorLayout colorLayout = NO_COLORS;
  const unsigned char* colors = nullptr;
  std::size_t colorStride = 0;
  std::size_t faceCount = 0;
  const aiFace* faces = nullptr;
  const unsigned* triangles = nullptr;

  bool hasColors() const { return colorLayout != NO_COLORS; }
  SbVec3f point(std::size_t v) const {
    float p[3];
    std::memcpy(p, points + v * pointStride, sizeof p);
    return {p[0], p[1], p[2]};
  }
  // A colour's alpha is 1 where the layout has none.
  Rgba color(std::size_t v) const;
  // The corners of face f, and how many.
  const unsigned* face(std::size_t f, unsigned& count) const;
};

// The nodes of one read's meshes, and what they leave out. Corners that are
// no number (NaN, infinite) or lie far beyond the bulk of the scene (a
// million times the median vertex's distance from the median, or beyond
// 1e18 where a drawing's arithmetic would overflow) leave their faces,
// segments and points out, counted.
class ModelMeshShapes {
public:
  // How a material's alpha is drawn: the material's own opacity, and
  // whether vertex colours' and textures' alpha count.
  struct AlphaUse {
    float opacity = 1;
    float maskCutoff = -1;  // glTF's mask mode: faces below it left out, the others opaque
    bool read = false;      // vertex colours' and textures' alpha taken
  };

  // Where most of the scene lies: the median of a sample of all meshes'
  // vertices, per axis, and the median distance of the sample from it, so
  // that a few stray numbers move neither.
  void measureBulk(const std::vector<ModelMeshView>& meshes);

  // The mesh's coordinates, its colours and its shapes into parent:
  // SoIndexedFaceSet for its polygons, SoIndexedLineSet for its lines
  // (segments that follow on from each other joined into polylines),
  // SoPointSet for its points. Vertex colours are bound PER_FACE when each
  // face's corners share one colour, else PER_VERTEX_INDEXED.
  void add(const ModelMeshView& mesh, const AlphaUse& alpha, SoSeparator* parent);

  // For each vertex: 0 when it may be drawn, 1 when a coordinate is no
  // number, 2 when it lies too far out; empty when every vertex may be drawn.
  std::vector<char> unusableVertices(const ModelMeshView& mesh) const;
  // A vertex's point; one that may not be drawn sits at the bulk's centre,
  // where no shape uses it and no bounding box grows by it.
  SbVec3f pointOf(const ModelMeshView& mesh, std::size_t vertex, const std::vector<char>& unusable) const;
  // True, counting the face, when one of its corners may not be drawn.
  bool leavesOutFace(const std::vector<char>& unusable, const unsigned* index, unsigned count);
  // Whether the mesh's vertex colours give it alpha to read: some below one
  // and some above zero (Assimp gives RGB colours alpha 0 throughout).
  static bool readsVertexAlpha(const ModelMeshView& mesh, const AlphaUse& alpha);
  // The mean of the face's vertex colours' alpha; exactly theirs when they
  // are one.
  static float meanAlpha(const ModelMeshView& mesh, const unsigned* index, unsigned count);
  // The transparencies that go with alphas: one for all when they are one.
  static std::vector<float> transparenciesOf(const std::vector<float>& alphas, float otherwise);

  // What was left out, as the import names it: "3 faces with a corner that
  // is no number (NaN or infinite)"; empty for none.
  std::vector<std::string> leftOut() const;

  std::size_t vertices = 0;  // coordinates given to the shapes
  std::size_t faces = 0;     // polygons

private:
  bool sameVertex(const ModelMeshView& mesh, unsigned a, unsigned b) const;

  float bulkCentre[3] = {0, 0, 0};
  float bulkReach = 0;
  std::size_t nonFiniteFaces = 0;
  std::size_t farFaces = 0;
};

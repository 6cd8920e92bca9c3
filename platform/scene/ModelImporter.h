// ModelImporter: reads a model file (OBJ, STL, PLY, glTF and the other formats Assimp knows) into scene nodes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct aiMesh;
struct aiNode;
struct aiScene;
class SoGroup;
class SoLightModel;
class SoMaterial;
class SoSeparator;

// The scene comes as a separator holding, in this order: the file's first
// camera (with its pose in world coordinates), its directional lights (world
// directions), then a separator for the file's root node. Each file node
// becomes a separator named after it with an SoMatrixTransform (when its
// transform is not the identity), its meshes and its child nodes. Each mesh
// becomes a separator with its material (SoMaterial, and SoLightModel
// BASE_COLOR for an unlit one), its SoCoordinate3 and its shapes:
// SoIndexedFaceSet for its polygons (kept whole, not cut into triangles),
// SoIndexedLineSet for its lines (segments that follow on from each other
// joined into polylines), SoPointSet for its points. A mesh or material used
// several times is one node shared by its users.
//
// Colours: the material's diffuse colour; a material whose diffuse colour is
// black and emissive colour is not becomes emissive only (drawn unlit in that
// colour); vertex colours (the first set, alpha ignored) replace the material
// colour, bound PER_VERTEX_INDEXED, or PER_FACE when each face's corners
// share one colour. Vertices are kept as Assimp's reader gives them (none
// are joined), so every corner keeps its colour. glTF unlit materials get
// BASE_COLOR.
// The material Assimp makes up for a file without one (STL, an OBJ face
// without usemtl) gives no SoMaterial: such meshes take the scene's default
// colour. Textures, transparency, point lights, spot lights and animation are
// not read.
class ModelImporter {
public:
  // What one read did, and where its time went.
  struct Statistics {
    double readSeconds = 0;   // Assimp: the file into its scene, and that scene freed
    double buildSeconds = 0;  // the scene nodes made from Assimp's scene
    std::size_t vertices = 0; // coordinates given to the shapes
    std::size_t faces = 0;    // polygons, each mesh counted once however often used
  };

  // A new separator with no reference taken. Throws a ModelImportError,
  // naming the file and the reason, for a file that is missing, empty, of an
  // unknown format or that the reader cannot make sense of.
  static SoSeparator* read(const std::string& fileName);
  static SoSeparator* read(const std::string& fileName, Statistics& statistics);

private:
  // One import of a scene Assimp has read; it holds a reference on each node
  // it shares between users until it is done.
  ModelImporter(const aiScene* scene, Statistics& statistics);
  ~ModelImporter();
  ModelImporter(const ModelImporter&) = delete;
  ModelImporter& operator=(const ModelImporter&) = delete;

  void build(SoSeparator* root);
  void addCamera(SoGroup* parent);
  void addLights(SoGroup* parent);
  void addNode(const aiNode* node, SoGroup* parent);
  SoSeparator* meshNode(unsigned index);
  void addShapes(const aiMesh* mesh, SoSeparator* parent);
  SoMaterial* materialNode(unsigned index);
  bool isUnlit(unsigned materialIndex) const;

  const aiScene* scene;
  Statistics& statistics;
  std::vector<SoSeparator*> meshes;
  std::vector<SoMaterial*> materials;
  std::vector<char> materialsMade;
  SoLightModel* unlit = nullptr;
};

// ModelImporter: reads a model file (OBJ, STL, PLY, glTF and the other formats Assimp knows) into scene nodes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct aiMesh;
struct aiNode;
struct aiScene;
class ModelMaterialTextures;
class ModelMeshShapes;
struct ModelTextureUse;
class SoGroup;
class SoLightModel;
class SoMaterial;
class SoSeparator;
class SoShapeHints;

// The scene comes as a separator holding, in this order: the file's first
// camera (with its pose in world coordinates), its directional, point, spot
// and ambient lights (placed in world coordinates, with a glTF light's
// range), then a separator for the file's root node. Each file node becomes
// a separator named after it with an SoMatrixTransform (when its transform
// is not the identity), its meshes and its child nodes. Each mesh becomes a
// separator with its material (SoMaterial, and SoLightModel
// BASE_COLOR for an unlit one, SoShapeHints SOLID and COUNTERCLOCKWISE for a
// glTF material that is not double sided, whose backs a renderer culls), its
// SoCoordinate3 and its shapes:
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
// Textures: a material's diffuse (glTF base colour) texture gives each face
// of its meshes the texture's mean colour over the face's area in texture
// space (with the wrap modes; times glTF's base colour factor and the face's
// vertex colours), bound PER_FACE; large faces over varied texels may be cut
// into pieces (Options::textureSplit). Images are embedded in the file or
// lie in the model's folder or below it; a reference leading elsewhere is
// refused. A texture that cannot be had leaves the faces their material's
// colour and is named in Statistics::leftOut.
// The material Assimp makes up for a file without one (STL, an OBJ face
// without usemtl) gives no SoMaterial: such meshes take the scene's default
// colour. A face's alpha is its material's opacity (an OBJ's d, a glTF base
// colour's alpha) times the mean of its vertex colours' alpha (a PLY's, a
// glTF's RGBA colours; a mesh whose every vertex has alpha 0 counts as one
// without) times its texture's mean alpha over it, taken as the colour is.
// glTF's opaque mode, its default, ignores all of them; in its mask mode a
// face whose alpha falls below the cutoff (0.5 unless the file says) is left
// out and the others are opaque, where a renderer would mask per pixel. Area lights, morph targets, skinning and animation are not
// read; Statistics::leftOut names those the file has.
// Faces, segments and points with a corner that is no number (NaN,
// infinite) or lies far beyond the bulk of the scene (a million times the
// median vertex's distance from the median, or beyond 1e18 where a drawing's
// arithmetic would overflow) are left out, counted in Statistics::leftOut.
class ModelImporter {
public:
  // What one read did, and where its time went.
  struct Statistics {
    std::string reader;       // "Assimp", or "glTF" or "PLY" for a plain file of either read without it
    double readSeconds = 0;   // the file into the reader's scene, and that scene freed
    double buildSeconds = 0;  // the scene nodes made from the reader's scene
    std::size_t vertices = 0; // coordinates given to the shapes
    std::size_t faces = 0;    // polygons, each mesh counted once however often used
    double textureSeconds = 0;      // images read and decoded, faces' means taken (in buildSeconds)
    std::size_t texturedFaces = 0;  // faces coloured from a texture, pieces of cut faces counted
    // What the file holds that the drawing cannot show, each named once in
    // the order found: "texture 'wood.png': no such file", "area light
    // 'Panel'", "skinning of mesh 'Body'", "morph targets of mesh 'Face'",
    // "animation 'Walk'", "texture 'a.png' on mesh 'M' without texture
    // coordinates".
    std::vector<std::string> leftOut;
    // The real paths of the files the read opened (the model and the files
    // it names: a glTF's buffers, an OBJ's material library), each once.
    std::vector<std::string> filesRead;
    // Millimetres per unit of the model's coordinates as the file says it:
    // 1000 for glTF, whose unit is the metre; 0 for a format that says none.
    double millimetresPerUnit = 0;
  };

  // How a read turns what it finds into nodes.
  struct Options {
    // A textured face that spans more than 1/textureSplit of its texture
    // across or down, over texels of different colours, is cut into pieces
    // that span no more (at most textureSplit along each side, none under a
    // texel), each with its own mean colour, so that a large face keeps the
    // texture's broad features. 0 keeps every face whole.
    int textureSplit = 16;
    // Files the model names (buffers, material libraries, images) are read
    // only from the model's folder and below; a name leading elsewhere is
    // refused and named, in the error when the model cannot be read without
    // it, else in Statistics::leftOut. False reads them wherever they lie.
    bool confineToFolder = true;
    // A plain glTF file (ModelGltfReader) is read without Assimp, in a
    // fraction of the time; false gives every glTF file to Assimp.
    bool readPlainGltf = true;
    // A plain PLY file of triangles (ModelPlyReader) is read without
    // Assimp, in a fraction of the time; false gives every PLY to Assimp.
    bool readPlainPly = true;
  };

  // A new separator with no reference taken. Throws a ModelImportError,
  // naming the file and the reason, for a file that is missing, empty, of an
  // unknown format or that the reader cannot make sense of. The reading runs
  // on a stack of its own (ModelImportStack), deep enough for what the
  // readers recurse through once ModelFileCheck has weighed the file.
  static SoSeparator* read(const std::string& fileName);
  static SoSeparator* read(const std::string& fileName, Statistics& statistics);
  static SoSeparator* read(const std::string& fileName, Statistics& statistics,
                           const Options& options);

private:
  // read's work, on the import's own stack.
  static SoSeparator* readHere(const std::string& fileName, Statistics& statistics,
                               const Options& options);
  // One import of a scene Assimp has read; it holds a reference on each node
  // it shares between users until it is done.
  ModelImporter(const aiScene* scene, const std::string& fileName, Statistics& statistics,
                const Options& options);
  ~ModelImporter();
  ModelImporter(const ModelImporter&) = delete;
  ModelImporter& operator=(const ModelImporter&) = delete;

  void build(SoSeparator* root);
  void addCamera(SoGroup* parent);
  void addLights(SoGroup* parent);
  void addNode(const aiNode* node, SoGroup* parent);
  SoSeparator* meshNode(unsigned index);
  SoMaterial* materialNode(unsigned index);
  bool isUnlit(unsigned materialIndex) const;
  bool isOneSided(unsigned materialIndex) const;
  float transparencyOf(unsigned materialIndex) const;
  const ModelTextureUse* textureOf(const aiMesh* mesh);
  void addTexturedFaces(const aiMesh* mesh, const ModelTextureUse& texture,
                        SoSeparator* parent);
  void addLeftOutFeatures();
  void leaveOut(const std::string& feature);

  const aiScene* scene;
  Statistics& statistics;
  Options options;
  std::unique_ptr<ModelMaterialTextures> textures;
  std::unordered_set<std::string> named;
  double sampleSeconds = 0;
  std::vector<SoSeparator*> meshes;
  std::vector<SoMaterial*> materials;
  std::vector<char> materialsMade;
  SoLightModel* unlit = nullptr;
  SoShapeHints* oneSided = nullptr;
  std::unique_ptr<ModelMeshShapes> shapes;
};

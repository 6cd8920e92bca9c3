// ModelImporter: Assimp's scene turned into separators, transforms, materials, coordinates and shapes.
#include "scene/ModelImporter.h"

#include "scene/ModelFileAccess.h"
#include "scene/ModelFileCheck.h"
#include "scene/ModelGltfReader.h"
#include "scene/ModelImportError.h"
#include "scene/ModelImportStack.h"
#include "scene/ModelMaterialTextures.h"
#include "scene/ModelMeshShapes.h"
#include "scene/ModelPlyReader.h"
#include "scene/ModelTexturedFaces.h"
#include "scene/SoAmbientLight.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoMatrixTransform.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoPointLight.h"
#include "scene/SoPointSet.h"
#include "scene/SoSeparator.h"
#include "scene/SoShapeHints.h"
#include "scene/SoSpotLight.h"

#include <assimp/GltfMaterial.h>
#include <assimp/Importer.hpp>
#include <assimp/commonMetaData.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>

namespace {

// Polygons stay whole: their sides are the edges a drawing shows, and the
// scene cuts them itself where it must fill them. SortByPType splits meshes
// that mix polygons, lines and points, and ValidateDataStructure turns a
// broken file into an error message where the reader would otherwise hand
// over bad indices. JoinIdenticalVertices is left out: it joins vertices by
// position alone, mixing the colours of faces that meet, and takes most of
// the time of a big import. FindDegenerates is left out: it would turn a
// face with a repeated corner into lines, drawn where a rendering shows
// nothing.
constexpr unsigned importFlags = aiProcess_SortByPType | aiProcess_ValidateDataStructure;

// Assimp's matrices are row-major with the translation in the fourth column:
// the same layout as SbMatrix's rows.
SbMatrix toMatrix(const aiMatrix4x4& m) {
  const float rows[16] = {m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4,
                          m.c1, m.c2, m.c3, m.c4, m.d1, m.d2, m.d3, m.d4};
  return SbMatrix::fromRows(rows);
}

SbVec3f toVec(const aiVector3D& v) { return {v.x, v.y, v.z}; }

ModelMeshView viewOf(const aiMesh* mesh) {
  ModelMeshView view;
  view.vertexCount = mesh->mNumVertices;
  view.points = reinterpret_cast<const unsigned char*>(mesh->mVertices);
  view.pointStride = sizeof(aiVector3D);
  if (mesh->mColors[0]) {
    view.colorLayout = ModelMeshView::RGBA_FLOAT;
    view.colors = reinterpret_cast<const unsigned char*>(mesh->mColors[0]);
    view.colorStride = sizeof(aiColor4D);
  }
  view.faceCount = mesh->mNumFaces;
  view.faces = mesh->mFaces;
  return view;
}

SbMatrix toWorld(const aiNode* node) {
  SbMatrix world;
  for (; node; node = node->mParent) world = toMatrix(node->mTransformation) * world;
  return world;
}

bool isBlack(const aiColor3D& c) { return c.r <= 0 && c.g <= 0 && c.b <= 0; }

bool isGltf(const aiScene* scene) {
  aiString format;
  return scene->mMetaData && scene->mMetaData->Get(AI_METADATA_SOURCE_FORMAT, format) &&
         std::strncmp(format.C_Str(), "glTF", 4) == 0;
}

// How a material's alpha is drawn. A glTF material's alpha counts in the
// blend and mask modes only (the opaque mode, also the default, ignores it);
// other formats' opacity counts as it is given.
ModelMeshShapes::AlphaUse alphaOf(const aiScene* scene, unsigned materialIndex) {
  ModelMeshShapes::AlphaUse use;
  if (materialIndex >= scene->mNumMaterials) return use;
  const aiMaterial* source = scene->mMaterials[materialIndex];
  if (isGltf(scene)) {
    aiString mode;
    if (source->Get(AI_MATKEY_GLTF_ALPHAMODE, mode) != aiReturn_SUCCESS) return use;
    if (std::strcmp(mode.C_Str(), "MASK") == 0) {
      float cutoff = 0.5f;
      source->Get(AI_MATKEY_GLTF_ALPHACUTOFF, cutoff);
      use.maskCutoff = std::isnan(cutoff) ? 0.5f : std::max(cutoff, 0.0f);
    } else if (std::strcmp(mode.C_Str(), "BLEND") != 0) {
      return use;
    }
  }
  use.read = true;
  float opacity = 1;
  if (source->Get(AI_MATKEY_OPACITY, opacity) == aiReturn_SUCCESS && opacity < 1)
    use.opacity = std::max(opacity, 0.0f);
  return use;
}

// A right-handed rotation whose -Z is direction and whose +Y is as near up
// as can be.
SbMatrix lookRotation(SbVec3f direction, const SbVec3f& up) {
  if (direction.normalize() == 0) direction = SbVec3f(0, 0, -1);
  const SbVec3f back = -direction;
  SbVec3f upward = up - back * up.dot(back);
  if (upward.normalize() < 1e-6f) {
    const SbVec3f other = std::abs(back[1]) < 0.9f ? SbVec3f(0, 1, 0) : SbVec3f(0, 0, -1);
    upward = other - back * other.dot(back);
    upward.normalize();
  }
  const SbVec3f right = upward.cross(back);
  SbMatrix rotation;
  for (int r = 0; r < 3; ++r) {
    rotation[r][0] = right[r];
    rotation[r][1] = upward[r];
    rotation[r][2] = back[r];
  }
  return rotation;
}

// Takes the faces of no corners out of the scene's meshes, keeping the
// others in their order, and says how many went. Each face keeps its own
// indices (swapped along, never copied), so the mesh frees each set once.
std::size_t dropFacesWithoutCorners(const aiScene* readScene) {
  aiScene* scene = const_cast<aiScene*>(readScene);  // the reader's, still ours to mend
  std::size_t dropped = 0;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    aiMesh* mesh = scene->mMeshes[m];
    if (!mesh || !mesh->mFaces) continue;
    unsigned kept = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices == 0) continue;
      if (kept != f) {
        std::swap(mesh->mFaces[kept].mIndices, face.mIndices);
        std::swap(mesh->mFaces[kept].mNumIndices, face.mNumIndices);
      }
      ++kept;
    }
    dropped += mesh->mNumFaces - kept;
    mesh->mNumFaces = kept;
  }
  return dropped;
}

// A reader of plain files that does without Assimp: true with the nodes
// added to the root, false with nothing made for a file to give to Assimp.
using DirectReader = bool (*)(const std::string&, const ModelImporter::Options&,
                              ModelImporter::Statistics&, SoSeparator*);

// The file read by reader into a new separator (no reference taken), or
// null when the reader leaves it to Assimp.
SoSeparator* readDirectly(DirectReader reader, const std::string& fileName,
                          const ModelImporter::Options& options, ModelImporter::Statistics& statistics) {
  auto root = new SoSeparator;
  root->ref();
  try {
    if (reader(fileName, options, statistics, root)) {
      root->unrefNoDelete();
      return root;
    }
  } catch (...) {
    root->unref();
    throw;
  }
  root->unref();
  return nullptr;
}

}  // namespace

SoSeparator* ModelImporter::read(const std::string& fileName) {
  Statistics statistics;
  return read(fileName, statistics);
}

SoSeparator* ModelImporter::read(const std::string& fileName, Statistics& statistics) {
  return read(fileName, statistics, Options());
}

SoSeparator* ModelImporter::read(const std::string& fileName, Statistics& statistics,
                                 const Options& options) {
  SoSeparator* root = nullptr;
  ModelImportStack::run([&] { root = readHere(fileName, statistics, options); });
#if defined(__GLIBC__)
  // Assimp's scene (some 130 MB for a million triangles, in blocks of every
  // size) was freed on the import's thread; glibc keeps much of such memory
  // in the process (the holes between blocks still held, and tens of
  // megabytes on top), under everything the scene is drawn with after it.
  malloc_trim(0);
#endif
  return root;
}

SoSeparator* ModelImporter::readHere(const std::string& fileName, Statistics& statistics,
                                     const Options& options) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  std::error_code error;
  const fs::file_status status = fs::status(fileName, error);
  if (!fs::exists(status)) throw ModelImportError(fileName, "no such file");
  if (fs::is_directory(status)) throw ModelImportError(fileName, "it is a directory");
  if (fs::is_regular_file(status) && fs::file_size(fileName, error) == 0 && !error)
    throw ModelImportError(fileName, "the file is empty");
  ModelFileCheck::check(fileName);

  if (options.readPlainGltf)
    if (SoSeparator* root = readDirectly(ModelGltfReader::read, fileName, options, statistics)) return root;
  if (options.readPlainPly)
    if (SoSeparator* root = readDirectly(ModelPlyReader::read, fileName, options, statistics)) return root;

  statistics = Statistics();
  statistics.reader = "Assimp";
  const Clock::time_point start = Clock::now();
  Assimp::Importer importer;
  auto* access = new ModelFileAccess(fileName, options.confineToFolder);
  importer.SetIOHandler(access);  // the importer owns it from here
  // Read first, then the steps: a face without corners (a PLY may give one)
  // takes a step down, so it goes before they run.
  const aiScene* scene = importer.ReadFile(fileName, 0);
  const std::size_t cornerless = scene ? dropFacesWithoutCorners(scene) : 0;
  if (scene) scene = importer.ApplyPostProcessing(importFlags);
  statistics.filesRead = access->getFilesRead();
  if (!scene) {
    std::string reason = importer.GetErrorString();
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
      reason.pop_back();
    // Assimp turns a failed allocation into its text: it is one again, for
    // the program to tell in words.
    if (reason == std::bad_alloc().what()) throw std::bad_alloc();
    if (!access->getRefused().empty())
      reason = "refused '" + access->getRefused().front() +
               "': it lies outside the model's folder" + (reason.empty() ? "" : " (" + reason + ")");
    throw ModelImportError(fileName, reason.empty() ? "the reader gave no reason" : reason);
  }
  std::vector<std::string> refused = access->getRefused();
  if (!scene->mRootNode) throw ModelImportError(fileName, "the file holds no scene");
  if (isGltf(scene)) statistics.millimetresPerUnit = 1000;
  const Clock::time_point read = Clock::now();

  auto root = new SoSeparator;
  root->ref();
  try {
    ModelImporter import(scene, fileName, statistics, options);
    for (const std::string& name : refused)
      import.leaveOut("file '" + name + "': refused: it lies outside the model's folder");
    if (cornerless)
      import.leaveOut(std::to_string(cornerless) + (cornerless == 1 ? " face" : " faces") +
                      " without corners");
    import.build(root);
  } catch (...) {
    root->unref();
    throw;
  }
  const Clock::time_point built = Clock::now();
  importer.FreeScene();
  const Clock::time_point freed = Clock::now();
  statistics.readSeconds = std::chrono::duration<double>(read - start + (freed - built)).count();
  statistics.buildSeconds = std::chrono::duration<double>(built - read).count();
  root->unrefNoDelete();
  return root;
}

ModelImporter::ModelImporter(const aiScene* scene, const std::string& fileName,
                             Statistics& statistics, const Options& options)
    : scene(scene),
      statistics(statistics),
      options(options),
      textures(std::make_unique<ModelMaterialTextures>(
          scene, fileName, [this](const std::string& feature) { leaveOut(feature); })),
      meshes(scene->mNumMeshes, nullptr),
      materials(scene->mNumMaterials, nullptr),
      materialsMade(scene->mNumMaterials, 0),
      shapes(std::make_unique<ModelMeshShapes>()) {}

ModelImporter::~ModelImporter() {
  for (SoSeparator* mesh : meshes)
    if (mesh) mesh->unref();
  for (SoMaterial* material : materials)
    if (material) material->unref();
  if (unlit) unlit->unref();
  if (oneSided) oneSided->unref();
}

// Every node goes into the graph as soon as it is made, so that an exception
// on the way leaves nothing that the root does not hold.
void ModelImporter::build(SoSeparator* root) {
  addCamera(root);
  addLights(root);
  std::vector<ModelMeshView> views;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) views.push_back(viewOf(scene->mMeshes[m]));
  shapes->measureBulk(views);
  addNode(scene->mRootNode, root);
  for (const std::string& feature : shapes->leftOut()) leaveOut(feature);
  statistics.vertices += shapes->vertices;
  statistics.faces += shapes->faces;
  addLeftOutFeatures();
  statistics.textureSeconds = textures->getReadSeconds() + sampleSeconds;
}

void ModelImporter::leaveOut(const std::string& feature) {
  if (named.insert(feature).second) statistics.leftOut.push_back(feature);
}

// What the scene holds beyond the meshes, materials, first camera and
// the lights that the nodes carry.
void ModelImporter::addLeftOutFeatures() {
  for (unsigned i = 0; i < scene->mNumLights; ++i) {
    const aiLight* light = scene->mLights[i];
    const char* kind = nullptr;
    switch (light->mType) {
      case aiLightSource_DIRECTIONAL:
      case aiLightSource_POINT:
      case aiLightSource_SPOT:
      case aiLightSource_AMBIENT: break;
      case aiLightSource_AREA: kind = "area light"; break;
      default: kind = "light of an unknown type"; break;
    }
    if (kind) leaveOut(std::string(kind) + " '" + light->mName.C_Str() + "'");
  }
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
    const aiMesh* mesh = scene->mMeshes[i];
    const std::string name = std::string("mesh '") + mesh->mName.C_Str() + "'";
    if (mesh->mNumAnimMeshes > 0) leaveOut("morph targets of " + name);
    if (mesh->mNumBones > 0) leaveOut("skinning of " + name);
  }
  for (unsigned i = 0; i < scene->mNumAnimations; ++i)
    leaveOut(std::string("animation '") + scene->mAnimations[i]->mName.C_Str() + "'");
  for (unsigned i = 1; i < scene->mNumCameras; ++i)
    leaveOut(std::string("camera '") + scene->mCameras[i]->mName.C_Str() + "' (the first camera is used)");
}

void ModelImporter::addCamera(SoGroup* parent) {
  if (scene->mNumCameras == 0) return;
  const aiCamera* source = scene->mCameras[0];
  const aiNode* node = scene->mRootNode->FindNode(source->mName);
  const SbMatrix world = toWorld(node);

  // The camera's pose is given in its node's coordinates. The glTF reader
  // also copies the node's translation into mPosition: taken with the node's
  // transform it would count twice, so a position equal to the node's own
  // translation is taken as that copy.
  SbVec3f position = toVec(source->mPosition);
  if (node) {
    const aiMatrix4x4& local = node->mTransformation;
    if (position == SbVec3f(local.a4, local.b4, local.c4)) position = SbVec3f();
  }
  SbVec3f look = toVec(source->mLookAt);
  if (look.normalize() == 0) look = SbVec3f(0, 0, -1);
  const SbVec3f direction = world.multDirMatrix(look);
  // Distances along the view grow with the node's scale.
  const float scale = direction.length() > 0 ? direction.length() : 1;
  const float aspect = source->mAspect > 0 ? source->mAspect : 1;

  SoCamera* camera;
  if (source->mOrthographicWidth > 0) {
    auto orthographic = new SoOrthographicCamera;
    // mOrthographicWidth is half the width of the view.
    orthographic->height = 2 * source->mOrthographicWidth / aspect * scale;
    camera = orthographic;
  } else {
    auto perspective = new SoPerspectiveCamera;
    // glTF's reader stores the vertical angle times the aspect ratio (the
    // whole angle when no aspect ratio is given). Other readers follow
    // Assimp's documentation, half the horizontal angle; no file of theirs
    // is tested here.
    if (isGltf(scene))
      perspective->heightAngle = source->mAspect > 0 ? source->mHorizontalFOV / source->mAspect
                                                     : source->mHorizontalFOV;
    else
      perspective->heightAngle = 2 * std::atan(std::tan(source->mHorizontalFOV) / aspect);
    camera = perspective;
  }
  parent->addChild(camera);
  camera->setName(source->mName.C_Str());
  camera->position = world.multVecMatrix(position);
  camera->orientation = lookRotation(direction, world.multDirMatrix(toVec(source->mUp)));
  camera->aspectRatio = aspect;
  camera->nearDistance = source->mClipPlaneNear * scale;
  camera->farDistance = std::max(source->mClipPlaneFar, source->mClipPlaneNear) * scale;
}

namespace {

// Readers fold a light's intensity into its colour; split it out again so
// the colour stays within 0..1.
void setColor(SoLight* light, const aiColor3D& c) {
  const float brightest = std::max({c.r, c.g, c.b});
  if (brightest > 1) {
    light->color.setValue(c.r / brightest, c.g / brightest, c.b / brightest);
    light->intensity = brightest;
  } else {
    light->color.setValue(std::max(c.r, 0.0f), std::max(c.g, 0.0f), std::max(c.b, 0.0f));
  }
}

}  // namespace

// Directional, point, spot and ambient lights, each placed by its node in
// world coordinates; area lights have no node to become.
void ModelImporter::addLights(SoGroup* parent) {
  for (unsigned i = 0; i < scene->mNumLights; ++i) {
    const aiLight* source = scene->mLights[i];
    const aiNode* node = scene->mRootNode->FindNode(source->mName);
    const SbMatrix world = toWorld(node);
    // glTF's reader keeps a light's range in its node's metadata.
    float range = 0;
    if (node && node->mMetaData) node->mMetaData->Get("PBR_LightRange", range);
    SbVec3f direction = world.multDirMatrix(toVec(source->mDirection));
    const SbVec3f location = world.multVecMatrix(toVec(source->mPosition));
    const SbVec3f attenuation(source->mAttenuationConstant, source->mAttenuationLinear,
                              source->mAttenuationQuadratic);
    SoLight* light = nullptr;
    switch (source->mType) {
      case aiLightSource_DIRECTIONAL: {
        auto directional = new SoDirectionalLight;
        if (direction.normalize() > 0) directional->direction = direction;
        light = directional;
        break;
      }
      case aiLightSource_POINT: {
        auto point = new SoPointLight;
        point->location = location;
        point->attenuation = attenuation;
        point->range = std::max(range, 0.0f);
        light = point;
        break;
      }
      case aiLightSource_SPOT: {
        auto spot = new SoSpotLight;
        spot->location = location;
        if (direction.normalize() > 0) spot->direction = direction;
        spot->attenuation = attenuation;
        spot->range = std::max(range, 0.0f);
        // glTF's reader hands over the file's angles from the axis; other
        // readers follow Assimp's documentation, the whole angle of the
        // cone. No file of theirs is tested here.
        const float share = isGltf(scene) ? 1.0f : 0.5f;
        spot->cutOffAngle = std::max(0.0f, source->mAngleOuterCone * share);
        spot->beamWidth = std::clamp(source->mAngleInnerCone * share, 0.0f, spot->cutOffAngle);
        light = spot;
        break;
      }
      case aiLightSource_AMBIENT:
        light = new SoAmbientLight;
        break;
      default:
        continue;
    }
    parent->addChild(light);
    light->setName(source->mName.C_Str());
    // An ambient light gives its ambient colour (Collada's reader leaves the
    // diffuse one black); the others their diffuse colour.
    const bool ambient = source->mType == aiLightSource_AMBIENT;
    setColor(light, ambient && !isBlack(source->mColorAmbient) ? source->mColorAmbient
                                                               : source->mColorDiffuse);
  }
}

// A walk on a stack of its own, as deep as the file's nodes go; each node's
// children are taken in order, after its meshes.
void ModelImporter::addNode(const aiNode* top, SoGroup* topParent) {
  std::vector<std::pair<const aiNode*, SoGroup*>> pending{{top, topParent}};
  while (!pending.empty()) {
    const auto [node, parent] = pending.back();
    pending.pop_back();
    auto separator = new SoSeparator;
    parent->addChild(separator);
    separator->setName(node->mName.C_Str());
    // Assimp's IsIdentity() allows a hundredth in every entry, which would
    // leave a node moved by centimetres of a model in metres where it was.
    const SbMatrix transform = toMatrix(node->mTransformation);
    if (!(transform == SbMatrix::identity())) separator->addChild(new SoMatrixTransform(transform));
    for (unsigned i = 0; i < node->mNumMeshes; ++i)
      if (node->mMeshes[i] < scene->mNumMeshes) separator->addChild(meshNode(node->mMeshes[i]));
    for (unsigned i = node->mNumChildren; i-- > 0;)
      pending.push_back({node->mChildren[i], separator});
  }
}

SoSeparator* ModelImporter::meshNode(unsigned index) {
  if (meshes[index]) return meshes[index];
  const aiMesh* mesh = scene->mMeshes[index];
  auto separator = new SoSeparator;
  separator->ref();
  meshes[index] = separator;
  separator->setName(mesh->mName.C_Str());

  const unsigned materialIndex = mesh->mMaterialIndex;
  const ModelTextureUse* texture = textureOf(mesh);
  // Vertex colours and textures replace the material: addShapes and
  // addTexturedFaces give them.
  if (!mesh->mColors[0] && !texture)
    if (SoMaterial* material = materialNode(materialIndex)) separator->addChild(material);
  if (isUnlit(materialIndex)) {
    if (!unlit) {
      unlit = new SoLightModel(SoLightModel::BASE_COLOR);
      unlit->ref();
    }
    separator->addChild(unlit);
  }
  if (isOneSided(materialIndex)) {
    if (!oneSided) {
      oneSided = new SoShapeHints(SoShapeHints::COUNTERCLOCKWISE, SoShapeHints::SOLID);
      oneSided->ref();
    }
    separator->addChild(oneSided);
  }
  if (texture)
    addTexturedFaces(mesh, *texture, separator);
  else
    shapes->add(viewOf(mesh), alphaOf(scene, mesh->mMaterialIndex), separator);
  return separator;
}

// The texture of a mesh of polygons only (the readers give lines and points
// meshes of their own), with its texture coordinates.
const ModelTextureUse* ModelImporter::textureOf(const aiMesh* mesh) {
  if (mesh->mPrimitiveTypes & (aiPrimitiveType_LINE | aiPrimitiveType_POINT)) return nullptr;
  const ModelTextureUse* texture = textures->get(mesh->mMaterialIndex);
  if (!texture) return nullptr;
  if (texture->uvChannel >= AI_MAX_NUMBER_OF_TEXTURECOORDS ||
      !mesh->mTextureCoords[texture->uvChannel]) {
    leaveOut("texture '" + texture->reference + "' on mesh '" + mesh->mName.C_Str() +
             "' without texture coordinates");
    return nullptr;
  }
  return texture;
}

// Each face takes its colour from the texture, bound per face; faces cut
// into pieces add the pieces' corners after the mesh's own vertices.
void ModelImporter::addTexturedFaces(const aiMesh* mesh, const ModelTextureUse& texture,
                                     SoSeparator* parent) {
  const auto start = std::chrono::steady_clock::now();
  const aiVector3D* coords = mesh->mTextureCoords[texture.uvChannel];
  const aiColor4D* colors = mesh->mColors[0];
  std::vector<SbVec2f> uv;
  std::vector<SbVec3f> points;
  uv.reserve(mesh->mNumVertices);
  points.reserve(mesh->mNumVertices);
  const ModelMeshView view = viewOf(mesh);
  const std::vector<char> unusable = shapes->unusableVertices(view);
  for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
    uv.emplace_back(coords[v].x, coords[v].y);
    points.push_back(shapes->pointOf(view, v, unusable));
  }
  std::vector<int> faces, corners;
  std::vector<SbColor> faceColors;
  std::vector<float> faceAlphas;
  faces.reserve(4 * static_cast<std::size_t>(mesh->mNumFaces));
  faceColors.reserve(mesh->mNumFaces);
  faceAlphas.reserve(mesh->mNumFaces);
  const ModelMeshShapes::AlphaUse alpha = alphaOf(scene, mesh->mMaterialIndex);
  const bool vertexAlpha = ModelMeshShapes::readsVertexAlpha(view, alpha);
  ModelTexturedFaces textured(*texture.texture, texture.wrapU, texture.wrapV, texture.factor,
                              options.textureSplit, alpha.read, alpha.maskCutoff);
  std::size_t polygons = 0;
  for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
    const aiFace& face = mesh->mFaces[f];
    if (face.mNumIndices < 3 || shapes->leavesOutFace(unusable, face.mIndices, face.mNumIndices))
      continue;
    corners.assign(face.mIndices, face.mIndices + face.mNumIndices);
    SbColor tint(1, 1, 1);
    if (colors) {
      tint.setValue(0, 0, 0);
      for (int corner : corners) {
        const float share[3] = {colors[corner].r, colors[corner].g, colors[corner].b};
        for (int k = 0; k < 3; ++k) tint[k] += share[k] / static_cast<float>(corners.size());
      }
    }
    const float tintAlpha =
        alpha.opacity * (vertexAlpha ? ModelMeshShapes::meanAlpha(view, face.mIndices, face.mNumIndices) : 1.0f);
    polygons += static_cast<std::size_t>(textured.add(corners.data(), static_cast<int>(corners.size()),
                                                      tint, tintAlpha, points, uv, faces,
                                                      faceColors, faceAlphas));
  }
  sampleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (faces.empty()) return;
  auto material = new SoMaterial;
  parent->addChild(material);
  material->diffuseColor = std::move(faceColors);
  material->transparency = ModelMeshShapes::transparenciesOf(faceAlphas, 1);
  parent->addChild(new SoMaterialBinding(SoMaterialBinding::PER_FACE));
  auto coordinates = new SoCoordinate3;
  parent->addChild(coordinates);
  statistics.vertices += points.size();
  coordinates->point = std::move(points);
  statistics.faces += polygons;
  statistics.texturedFaces += polygons;
  auto faceSet = new SoIndexedFaceSet;
  parent->addChild(faceSet);
  faceSet->coordIndex = std::move(faces);
}

SoMaterial* ModelImporter::materialNode(unsigned index) {
  if (index >= scene->mNumMaterials) return nullptr;
  if (materialsMade[index]) return materials[index];
  materialsMade[index] = 1;
  const aiMaterial* source = scene->mMaterials[index];
  aiString name;
  if (source->Get(AI_MATKEY_NAME, name) == aiReturn_SUCCESS &&
      std::strcmp(name.C_Str(), AI_DEFAULT_MATERIAL_NAME) == 0)
    return nullptr;

  auto material = new SoMaterial;
  material->ref();
  materials[index] = material;
  material->setName(name.C_Str());
  aiColor3D diffuse, emissive;
  const bool hasDiffuse = source->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) == aiReturn_SUCCESS;
  const bool hasEmissive = source->Get(AI_MATKEY_COLOR_EMISSIVE, emissive) == aiReturn_SUCCESS;
  if (hasDiffuse)
    material->diffuseColor = {SbColor(diffuse.r, diffuse.g, diffuse.b)};
  else if (hasEmissive && !isBlack(emissive))
    material->diffuseColor.clear();
  if (hasEmissive && !isBlack(emissive))
    material->emissiveColor = {SbColor(emissive.r, emissive.g, emissive.b)};
  material->transparency = {transparencyOf(index)};
  return material;
}

// The material's own transparency, for a mesh drawn in the material's colour.
float ModelImporter::transparencyOf(unsigned materialIndex) const {
  const ModelMeshShapes::AlphaUse use = alphaOf(scene, materialIndex);
  return use.maskCutoff >= 0 ? 0 : 1 - use.opacity;
}

// A glTF material (Assimp gives each its alpha mode) that is not double
// sided: its faces are seen from the front alone, counter-clockwise. Other
// formats say nothing a renderer culls by, so their faces show both sides.
bool ModelImporter::isOneSided(unsigned materialIndex) const {
  if (materialIndex >= scene->mNumMaterials) return false;
  const aiMaterial* source = scene->mMaterials[materialIndex];
  aiString mode;
  int twoSided = 0;
  return source->Get("$mat.gltf.alphaMode", 0, 0, mode) == aiReturn_SUCCESS &&
         source->Get(AI_MATKEY_TWOSIDED, twoSided) == aiReturn_SUCCESS && twoSided == 0;
}

bool ModelImporter::isUnlit(unsigned materialIndex) const {
  if (materialIndex >= scene->mNumMaterials) return false;
  const aiMaterial* source = scene->mMaterials[materialIndex];
  int shading = 0, gltfUnlit = 0;
  if (source->Get(AI_MATKEY_SHADING_MODEL, shading) == aiReturn_SUCCESS &&
      shading == aiShadingMode_Unlit)
    return true;
  return source->Get("$mat.gltf.unlit", 0, 0, gltfUnlit) == aiReturn_SUCCESS && gltfUnlit != 0;
}

// ModelMaterialTextures: a material's texture reference, sampler and factor from Assimp, its image embedded or beside the model.
#include "scene/ModelMaterialTextures.h"

#include "scene/ModelTextureReader.h"

#include <assimp/commonMetaData.h>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <assimp/texture.h>

#include <chrono>
#include <cstring>

namespace {

// The mode arrives as a plain integer read from the material, so a value outside the listed ones
// also ends as REPEAT, the same as a material that states no mode.
ModelTexture::Wrap toWrap(int mode) {
  switch (mode) {
    case aiTextureMapMode_Clamp:
    case aiTextureMapMode_Decal: return ModelTexture::CLAMP;
    case aiTextureMapMode_Mirror: return ModelTexture::MIRROR;
    default: return ModelTexture::REPEAT;
  }
}

// Only the first four characters are compared, so whatever follows "glTF" in the format name still
// matches. A scene without metadata, or without this entry, counts as another format.
bool isGltf(const aiScene* scene) {
  aiString format;
  return scene->mMetaData && scene->mMetaData->Get(AI_METADATA_SOURCE_FORMAT, format) &&
         std::strncmp(format.C_Str(), "glTF", 4) == 0;
}

}  // namespace

// The scene is kept as a bare pointer and read again by later calls, so it must outlive this
// object. Both vectors get their full size here, one slot per material.
ModelMaterialTextures::ModelMaterialTextures(const aiScene* scene, const std::string& modelFileName,
                                             std::function<void(const std::string&)> leftOut)
    : scene(scene),
      modelFileName(modelFileName),
      leftOut(std::move(leftOut)),
      uses(scene->mNumMaterials),
      looked(scene->mNumMaterials, 0) {}

// The result stays owned by this object; callers must not delete it or keep it longer.
const ModelTextureUse* ModelMaterialTextures::get(unsigned materialIndex) {
  if (materialIndex >= scene->mNumMaterials) return nullptr;
  if (looked[materialIndex]) return uses[materialIndex].get();
  // Marked before the work starts, so after any early return below a later call finds the empty
  // slot and returns null without trying again.
  looked[materialIndex] = 1;
  const aiMaterial* material = scene->mMaterials[materialIndex];
  aiTextureType type = aiTextureType_DIFFUSE;
  if (material->GetTextureCount(type) == 0) type = aiTextureType_BASE_COLOR;
  if (material->GetTextureCount(type) == 0) return nullptr;

  auto use = std::make_unique<ModelTextureUse>();
  aiString path;
  unsigned uvChannel = 0;
  aiTextureMapMode modes[2] = {aiTextureMapMode_Wrap, aiTextureMapMode_Wrap};
  if (material->GetTexture(type, 0, &path, nullptr, &uvChannel, nullptr, nullptr, modes) !=
      aiReturn_SUCCESS)
    return nullptr;
  use->reference = path.C_Str();
  use->uvChannel = uvChannel;
  // GetTexture reads the modes only where the material has them.
  int mode = 0;
  if (material->Get(AI_MATKEY_MAPPINGMODE_U(type, 0), mode) == aiReturn_SUCCESS)
    use->wrapU = toWrap(mode);
  if (material->Get(AI_MATKEY_MAPPINGMODE_V(type, 0), mode) == aiReturn_SUCCESS)
    use->wrapV = toWrap(mode);
  if (isGltf(scene)) {
    aiColor4D base(1, 1, 1, 1);
    // The diffuse colour is asked for only when there is no base colour; with neither, the factor
    // stays white.
    if (material->Get(AI_MATKEY_BASE_COLOR, base) == aiReturn_SUCCESS ||
        material->Get(AI_MATKEY_COLOR_DIFFUSE, base) == aiReturn_SUCCESS)
      use->factor.setValue(base.r, base.g, base.b);
  }

  std::string reason;
  use->texture = image(use->reference, reason);
  if (!use->texture) {
    // If two materials name the same missing image, the first gets a reason and reports it; the
    // second finds the stored null, its reason stays empty and nothing is reported.
    if (!reason.empty()) leftOut("texture '" + use->reference + "': " + reason);
    return nullptr;
  }
  uses[materialIndex] = std::move(use);
  return uses[materialIndex].get();
}

// Each reference is read once; a failure is told the first time only
// (reason stays empty later).
std::shared_ptr<const ModelTexture> ModelMaterialTextures::image(const std::string& reference,
                                                                 std::string& reason) {
  if (auto known = images.find(reference); known != images.end()) return known->second;
  const auto start = std::chrono::steady_clock::now();
  std::shared_ptr<const ModelTexture> texture;
  if (const aiTexture* embedded = scene->GetEmbeddedTexture(reference.c_str())) {
    // In Assimp a height of 0 marks a compressed image, whose width is then its size in bytes.
    if (embedded->mHeight == 0) {
      texture = ModelTextureReader::decode(reinterpret_cast<const unsigned char*>(embedded->pcData),
                                           embedded->mWidth, reason);
    } else {
      // Uncompressed texels, blue, green, red and alpha.
      std::vector<unsigned char> rgba;
      // Widened before multiplying: 40000 by 40000 texels need 6,400,000,000 bytes, more than 32
      // bits hold.
      rgba.reserve(4 * static_cast<std::size_t>(embedded->mWidth) * embedded->mHeight);
      for (std::size_t i = 0; i < static_cast<std::size_t>(embedded->mWidth) * embedded->mHeight; ++i)
        rgba.insert(rgba.end(), {embedded->pcData[i].r, embedded->pcData[i].g, embedded->pcData[i].b,
                                 embedded->pcData[i].a});
      texture = std::make_shared<const ModelTexture>(static_cast<int>(embedded->mWidth),
                                                     static_cast<int>(embedded->mHeight), rgba.data(), 4);
    }
  } else if (!reference.empty() && reference[0] == '*') {
    // A "*5" that matches no embedded texture stops here and is never tried as a file name.
    reason = "the file embeds no such texture";
  } else {
    texture = ModelTextureReader::readBeside(modelFileName, reference, reason);
  }
  // Failures are stored too, as null.
  images[reference] = texture;
  readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return texture;
}

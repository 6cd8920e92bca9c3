// ModelMaterialTextures: the base colour texture of each material of an Assimp scene, read once and shared by the meshes that use it.
#pragma once

#include "scene/ModelTexture.h"
#include "scene/SbColor.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct aiScene;

// The texture a material gives its faces, and how it is laid on them.
struct ModelTextureUse {
  std::shared_ptr<const ModelTexture> texture;
  ModelTexture::Wrap wrapU = ModelTexture::REPEAT, wrapV = ModelTexture::REPEAT;
  unsigned uvChannel = 0;
  // glTF's base colour factor, which multiplies the texture; white for
  // formats whose texture replaces the material's colour.
  SbColor factor{1, 1, 1};
  std::string reference;  // as the file gives it
};

// A material's texture is its first diffuse (or glTF base colour) texture.
// Images come from the scene's embedded textures ("*0", or by the name an
// embedded texture carries) or from files in the model's folder or below.
// A texture that cannot be had is told once, by its reference and the
// reason, to leftOut; the material then keeps its plain colour.
class ModelMaterialTextures {
public:
  ModelMaterialTextures(const aiScene* scene, const std::string& modelFileName,
                        std::function<void(const std::string&)> leftOut);

  // The texture of the material, or null when it has none or it cannot be had.
  const ModelTextureUse* get(unsigned materialIndex);

  // Seconds spent reading and decoding images.
  double getReadSeconds() const { return readSeconds; }

private:
  std::shared_ptr<const ModelTexture> image(const std::string& reference, std::string& reason);

  const aiScene* scene;
  std::string modelFileName;
  std::function<void(const std::string&)> leftOut;
  std::vector<std::unique_ptr<ModelTextureUse>> uses;
  std::vector<char> looked;
  std::map<std::string, std::shared_ptr<const ModelTexture>> images;  // by reference; null: failed
  double readSeconds = 0;
};

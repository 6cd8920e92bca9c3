// ModelTextureReader: decodes texture images (PNG, JPEG and the other formats stb_image reads) and reads them from the model's folder only.
#pragma once

#include "scene/ModelTexture.h"

#include <cstddef>
#include <memory>
#include <string>

// A model's texture reference comes from the file, so it may point anywhere
// ("../../etc/secret.png", an absolute path, a link leading out): a file is
// read only when its real path lies in the model's folder or below it.
class ModelTextureReader {
public:
  // The image encoded in bytes, or null with the reason in reason.
  static std::shared_ptr<const ModelTexture> decode(const unsigned char* bytes, std::size_t size,
                                                    std::string& reason);

  // The image that reference (as the model file gives it, relative to the
  // model's folder; '\' taken as '/') names, or null with the reason.
  static std::shared_ptr<const ModelTexture> readBeside(const std::string& modelFileName,
                                                        const std::string& reference,
                                                        std::string& reason);
};

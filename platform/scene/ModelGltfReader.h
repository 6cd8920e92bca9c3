// ModelGltfReader: a plain glTF 2.0 file, text or binary, read straight into scene nodes.
#pragma once

#include "scene/ModelImporter.h"

#include <string>

class SoSeparator;

// Assimp's glTF reader copies every attribute into arrays of its own and
// makes each face a block of its own: for a model of a million triangles,
// most of the time from file to drawing. A plain file is read here instead,
// its buffers mapped in place, into the nodes that ModelImporter makes of
// Assimp's scene. Plain: a file named .gltf or .glb, of triangles with float
// points and, if any, vertex colours (float, or bytes or shorts taken as
// fractions); materials of factors only (base colour, emissive colour,
// alpha mode and cutoff); nodes placed by a matrix or by translation,
// rotation and scale; buffers in files beside the model (within its folder
// unless confinement is off) or in a binary file's own chunk. A file with
// anything else (cameras, lights, textures, extensions, skins, animations,
// morph targets, sparse accessors, other primitive modes, data in the text,
// indices or ranges that do not hold) is left to Assimp, whose reading and
// errors stay as they are.
class ModelGltfReader {
public:
  // Whether the file was read, its nodes added to root. False, with nothing
  // made and nothing counted, for a file to give to Assimp.
  static bool read(const std::string& fileName, const ModelImporter::Options& options,
                   ModelImporter::Statistics& statistics, SoSeparator* root);
};

// ModelPlyReader: a plain PLY file of triangles, text or binary, read straight into scene nodes.
#pragma once

#include "scene/ModelImporter.h"

#include <string>

class SoSeparator;

// Assimp's PLY reader takes a second over a binary file of a million
// triangles, most of the time from file to drawing. A plain file is read
// here instead, a binary one mapped and its points read in place where they
// lie as little-endian floats, into the nodes that ModelImporter makes of
// Assimp's scene: one mesh under the root node, both unnamed, its vertices
// as the file gives them. Plain: a file named .ply, "ply" then a format
// line of ascii, binary_little_endian or binary_big_endian 1.0, comments
// and obj_info lines (none naming a TextureFile, which Assimp reads as a
// texture), the element vertex of scalar properties (x, y and z once each,
// float or double; red, green and blue together, all uchar or all float,
// with alpha of their type or none; the others, but for r, g and b which
// Assimp takes as colours, passed over) and then the element face of one
// list of vertex_indices or vertex_index (an integer count, int or uint
// indices), every face of three corners within the vertices, the data
// complete (bytes after it are ignored, as Assimp ignores them). The lines
// of a text file hold one element each, the property's count of numbers
// in the forms std::from_chars reads. Anything else is left to Assimp,
// whose reading and errors stay as they are.
class ModelPlyReader {
public:
  // Whether the file was read, its nodes added to root. False, with nothing
  // made and nothing counted, for a file to give to Assimp.
  static bool read(const std::string& fileName, const ModelImporter::Options& options,
                   ModelImporter::Statistics& statistics, SoSeparator* root);
};

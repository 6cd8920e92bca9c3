// BenchModelFiles: the benchmark's scenes written as model files (glTF, PLY, OBJ, STL), each face with its own colour on its own three vertices, or as textured glTF.
#pragma once

#include "vectorize/VectorScene.h"

#include <string>

namespace BenchModelFiles {

// glTF's faces are single-sided unless their material says otherwise, and a
// renderer culls their backs: GLTF_DOUBLE_SIDED is the same file with a
// material that is double sided, whose backs are drawn too.
enum Format { GLTF, PLY, OBJ, STL, GLTF_DOUBLE_SIDED };
// The formats of the readers.
constexpr Format formats[] = {GLTF, PLY, OBJ, STL};
const char* name(Format format);       // "gltf", "ply", "obj", "stl", "gltf-double-sided"
const char* extension(Format format);  // the model file's extension, with its dot

// The scene with each face given a colour of its own, as exporters write
// per-face colours: a hue that follows the face's direction from the origin,
// lighter or darker from face to face so that no two neighbours share one.
// The components are multiples of 1/31, which every format below carries
// exactly (binary STL keeps 5 bits a channel).
VectorScene faceColoured(const VectorScene& scene);

// Writes the scene's triangles to path as a model file of the format: every
// face has three vertices of its own (corners shared with a neighbour are
// repeated) that carry its colour, in binary where the format has a binary
// form (glTF with its buffer in a .bin file beside it, PLY little-endian,
// STL with VisCAM's 15-bit colours), OBJ with colours after each vertex's
// position. The camera and lights are not written. "" or the reason it
// failed.
std::string write(const VectorScene& scene, Format format, const std::string& path);

// How writeTextured lays the texture on the faces: around the vertical axis
// (u the angle, v the height), or flat onto the x-y plane across the
// scene's bounds.
enum Mapping { AROUND, FLAT };

// Writes the scene's triangles to path as glTF (buffer inside, every face
// with three vertices of its own, no colours) with one material whose base
// colour texture is a textureSize x textureSize PNG beside it (a grid of
// hues with a thin dark line around each cell, so that a face over many
// texels sees detail), laid on as mapping says. "" or the reason it failed.
std::string writeTextured(const VectorScene& scene, Mapping mapping, int textureSize,
                          const std::string& path);

// A poster: a flat square of 2 x quads x quads large triangles, the kind of
// face that a cut brings the texture's picture to.
VectorScene poster(int quads);

}  // namespace BenchModelFiles

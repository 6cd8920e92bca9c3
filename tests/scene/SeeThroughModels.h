// SeeThroughModels: small glTF files of a red quad made see-through by its material, vertex colours or texture, for the importer's and the readers' tests.
#pragma once

#include <string>
#include <vector>

namespace scenetest {

// How the red quad is made see-through.
struct SeeThroughQuad {
  const char* alphaMode = "BLEND";
  float opacity = 1;               // the base colour factor's alpha
  float cutoff = -1;               // the alpha cutoff, written when not negative
  std::vector<float> vertexAlphas; // four: red vertex colours as float RGBA; none: no colours
  bool vertexRgb = false;          // red vertex colours as float RGB (no alpha) instead
  std::string png;                 // the bytes of a base colour texture; empty: none
};

// The quad x -0.1 .. 0.9, y -0.5 .. 0.5 at z 0.5, its base colour factor red,
// unlit; with behind, an opaque unlit blue quad x -0.9 .. 0.1 at z 0. Both
// quads are two triangles, (0, 1, 2) and (0, 2, 3) of the corners taken
// counterclockwise from the lower left.
std::string seeThroughGltf(const SeeThroughQuad& quad, bool behind);

}  // namespace scenetest

// ModelTexturedFaces: gives each face of a textured mesh the mean colour of its texture, cutting large faces over varied texels into pieces.
#pragma once

#include "scene/ModelTexture.h"
#include "scene/SbColor.h"
#include "scene/SbPolygonTriangulator.h"
#include "scene/SbVec2f.h"
#include "scene/SbVec3f.h"

#include <vector>

// A face's colour is the texture's area-weighted mean under the face's
// texture coordinates, times factor and the mean of the face's tint (its
// vertex colours, white without). With split > 0, a face that spans more
// than 1/split of the texture across or down, over more than one texel,
// is cut (triangles along a regular lattice, a polygon first into
// triangles) into pieces that span at most that much, at most split along
// each side; each piece takes its own mean. The cut is kept only where the
// pieces' colours differ by more than one level in 255 from the face's, so
// a face over a plain part of the texture stays whole.
// A face's alpha is the texture's mean alpha over it the same way, times
// the alpha of its tint (the material's opacity and the mean of its vertex
// colours' alpha). With a mask cutoff (0..1), a face or piece whose alpha
// falls below it is left out and the others are opaque.
class ModelTexturedFaces {
public:
  // readAlpha: whether the texture's alpha counts (else only tintAlpha);
  // maskCutoff: negative for faces that keep their alpha.
  ModelTexturedFaces(const ModelTexture& texture, ModelTexture::Wrap wrapU, ModelTexture::Wrap wrapV,
                     const SbColor& factor, int split, bool readAlpha = false,
                     float maskCutoff = -1);

  // Appends the face of count corners (indexes into points and uv) to
  // coordIndex, with its -1, its colour to colors and its alpha to alphas;
  // or its pieces, each with its colour and alpha, their new corners
  // appended to points. tint is the face's mean vertex colour, tintAlpha
  // the alpha it multiplies the texture's with. Returns the faces appended
  // (none for a face wholly masked away).
  int add(const int* corners, int count, const SbColor& tint, float tintAlpha,
          std::vector<SbVec3f>& points, const std::vector<SbVec2f>& uv,
          std::vector<int>& coordIndex, std::vector<SbColor>& colors, std::vector<float>& alphas);

private:
  SbColor colorOf(const SbVec2f* uv, int count, const SbColor& tint, float tintAlpha,
                  float& alpha, bool& found) const;
  int piecesAlong(const SbVec2f* uv, int count) const;

  const ModelTexture& texture;
  ModelTexture::Wrap wrapU, wrapV;
  SbColor factor;
  int split;
  bool readAlpha;
  float maskCutoff;
  SbPolygonTriangulator triangulator;
  std::vector<SbPolygonTriangulator::Triangle> triangles;
  std::vector<SbVec3f> cornerPoints;
  std::vector<SbVec2f> cornerUv;
};

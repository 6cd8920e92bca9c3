// VectorTransparentFaces: the see-through faces of a scene, kept out of the hidden-surface pass and laid over the opaque ones, far to near.
#pragma once

#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorScene.h"
#include "vectorize/VectorView.h"
#include "vectorize/VectorVisibleFaces.h"

#include <vector>

// What a z-buffer render with blending shows, the see-through faces drawn
// last and far to near: a face with alpha below 1 hides nothing behind it.
// The opaque faces go through the hidden-surface pass alone; then each
// see-through face is cut by the opaque faces in front of it (the raster
// holds only those) into the parts they leave, which are painted after all
// opaque faces in the order of their mean depth, far to near, each with its
// alpha. Neighbours in one plane of one colour and alpha are joined into
// one set of polygons (VectorPieceUnion), painted at their mean depth, so
// that no side between them shows under anti-aliasing. Lines and points are not hidden by see-through faces and are drawn
// over them.
//
// Alphas go in steps of 1/255, as the readers keep them; a face whose alpha
// rounds to 1 is opaque. Faces of one alpha are projected together.
class VectorTransparentFaces {
public:
  // Takes the faces with an alpha below 1 out of scene, into this; opaque
  // gets the rest of the scene. False, and opaque untouched, when there are
  // none.
  bool split(const VectorScene& scene, VectorScene& opaque);
  bool empty() const { return layers.empty(); }

  // Projects the see-through faces as the opaque ones are (same view, same
  // frame, same raster).
  void project(const VectorView& view, int rasterLongSide, const VectorRasterFrame& frame,
               int threads);
  // Every colour of the projected faces, for the colour translation.
  template <class Change>
  void forEachColor(Change&& change) {
    for (Layer& layer : layers)
      for (SbColor& color : layer.projection.colors) change(color);
  }

  // After the hidden-surface pass over the opaque faces of projection (into
  // raster and visible): appends the see-through faces to projection's
  // triangles and their visible parts to visible, far to near. alphaOf then
  // tells each triangle's alpha.
  void addVisible(VectorProjection& projection, const VectorDepthRaster& raster, int threads,
                  VectorVisibleFaces& visible);
  // The alpha of a triangle of the projection, after addVisible.
  float alphaOf(std::uint32_t triangle) const {
    return triangle < firstTriangle ? 1.0f : alphas[triangle - firstTriangle];
  }

private:
  // Whether two see-through faces that share a side lie side by side in one
  // plane, with one colour and alpha.
  bool alike(const VectorProjection& projection, std::uint32_t p, std::uint32_t q) const;

  struct Layer {
    float alpha;
    VectorScene scene;
    VectorProjection projection;
  };
  std::vector<Layer> layers;
  std::uint32_t firstTriangle = 0;
  std::vector<float> alphas;  // of the triangles from firstTriangle on
};

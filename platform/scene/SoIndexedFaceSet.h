// SoIndexedFaceSet: a shape of polygons whose corners are indexes into the current coordinates.
#pragma once

#include "scene/SoNode.h"

#include <vector>

// coordIndex lists the corners of each face in order, faces separated by -1
// (a final -1 may be left out). A face may have any number of corners and be
// concave; it is cut into triangles for drawing, keeping its own sides apart
// from the cuts. A face with an index outside the current coordinates is
// left out whole (the faces after it keep their colours), and so is one of
// fewer than 3 corners. materialIndex picks colours as SoMaterialBinding
// describes: one entry per face for PER_FACE_INDEXED, one per position of
// coordIndex for PER_VERTEX_INDEXED.
class SoIndexedFaceSet : public SoNode {
public:
  SoIndexedFaceSet() = default;

  std::vector<int> coordIndex;
  std::vector<int> materialIndex;

  // Hands the faces to an SoPrimitiveAction; other actions pass it by.
  void doAction(SoAction* action) override;

protected:
  ~SoIndexedFaceSet() override;
};

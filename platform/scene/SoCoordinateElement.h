// SoCoordinateElement: the traversal state's current coordinates.
#pragma once

#include "scene/SbVec3f.h"
#include "scene/SoStateElement.h"

#include <vector>

class SoCoordinate3;
class SoState;

// The points are read where the node keeps them, not copied (a big model's
// are tens of megabytes): the element holds a reference to the node, so a
// node that its group lets go of while the traversal goes on lives until the
// shapes after it are done. A node applied without a reference of its own
// (its caller keeps it) is held without being deleted afterwards, as the
// action holds it.
class SoCoordinateElement : public SoStateElement {
public:
  explicit SoCoordinateElement(const SoCoordinate3& node);
  ~SoCoordinateElement() override;
  SoCoordinateElement(const SoCoordinateElement&) = delete;
  SoCoordinateElement& operator=(const SoCoordinateElement&) = delete;

  // Empty before any coordinate node.
  static const std::vector<SbVec3f>& get(const SoState* state);
  static void set(SoState* state, const SoCoordinate3& node);

private:
  static int slot();

  const SoCoordinate3* node;
  bool owned;  // someone besides the traversal held the node when it was set
};

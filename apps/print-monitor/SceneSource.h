// SceneSource: the scene a run prints, read from a MODEL file or the built-in sample, held by reference.
#pragma once

#include "BatchOptions.h"

class SoNode;

// A scene without a camera of its own gets a perspective camera that sees
// all of it from the side --view names (ISO when not given). A scene with a
// camera keeps it; a --view given for it is ignored, with a note on stderr.
class SceneSource {
public:
  // Throws a BatchError when the model cannot be read.
  explicit SceneSource(const BatchOptions& options);
  ~SceneSource();
  SceneSource(const SceneSource&) = delete;
  SceneSource& operator=(const SceneSource&) = delete;

  SoNode* getRoot() const { return root; }

private:
  SoNode* root = nullptr;
};

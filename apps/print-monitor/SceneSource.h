// SceneSource: the scene a run prints, read from a MODEL file or the built-in sample, held by reference.
#pragma once

#include <string>
#include <vector>

#include "BatchOptions.h"

class SoNode;
class SoVectorOutput;

// A scene without a camera of its own gets a perspective camera that sees
// all of it from the side --view names (ISO when not given). A scene with a
// camera keeps it; a --view given for it is ignored, with a note on stderr.
// What the model holds that the drawing cannot show is named on stderr, once
// each.
class SceneSource {
public:
  // Throws a BatchError when the model cannot be read.
  explicit SceneSource(const BatchOptions& options);
  ~SceneSource();
  SceneSource(const SceneSource&) = delete;
  SceneSource& operator=(const SceneSource&) = delete;

  SoNode* getRoot() const { return root; }
  // Millimetres per unit of the scene's coordinates: --model-unit, else what
  // the model file says (glTF: metres); 0 when neither tells.
  double getModelUnit() const { return modelUnit; }
  // Keeps output from writing any file the import read (the model and the
  // files it names, such as a glTF's buffers), by any of their names.
  void keepModelFrom(SoVectorOutput& output) const;

private:
  SoNode* root = nullptr;
  std::string model;                    // as given, empty for the built-in scene
  std::vector<std::string> modelFiles;  // every file the import read
  double modelUnit = 0;
};

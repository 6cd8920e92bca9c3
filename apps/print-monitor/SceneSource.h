// SceneSource: the scene a run prints, read from a MODEL file or the built-in sample, held by reference.
#pragma once

#include <optional>
#include <string>

class SoNode;

class SceneSource {
public:
  // Throws a BatchError when the model cannot be read.
  explicit SceneSource(const std::optional<std::string>& modelFile);
  ~SceneSource();
  SceneSource(const SceneSource&) = delete;
  SceneSource& operator=(const SceneSource&) = delete;

  SoNode* getRoot() const { return root; }

private:
  SoNode* root = nullptr;
};

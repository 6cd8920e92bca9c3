// SceneSource: chooses between a model file and the built-in scene, and keeps a reference on it.
#include "SceneSource.h"

#include "BatchError.h"
#include "BuiltInScene.h"
#include "scene/SoSeparator.h"

SceneSource::SceneSource(const std::optional<std::string>& modelFile) {
  // Model import is not written yet; the importer goes here and must fail
  // with the file's name and the reader's reason.
  if (modelFile)
    throw BatchError(BatchError::BAD_INPUT, "cannot read model files yet: " + *modelFile);
  root = BuiltInScene::create();
  root->ref();
}

SceneSource::~SceneSource() {
  if (root) root->unref();
}

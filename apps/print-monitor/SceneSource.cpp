// SceneSource: reads the model or builds the sample scene, and puts a camera on the side --view asks for.
#include "SceneSource.h"

#include <iostream>
#include <new>

#include "BatchError.h"
#include "BuiltInScene.h"
#include "ModelFile.h"
#include "ShownText.h"
#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SoBoundingBoxAction.h"
#include "scene/SoCameraFitter.h"
#include "vectorize/SoVectorOutput.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoSeparator.h"

namespace {

// Where each view looks from and which way is up in it: +Y is up and the
// front faces +Z, so the front view looks down -Z. Top and bottom views keep
// the front toward the bottom and the top of the picture; iso looks from the
// front, right and top at once.
struct ViewSide {
  SbVec3f towardEye, up;
};

ViewSide sideOf(ModelView view) {
  switch (view) {
    case ModelView::FRONT: return {{0, 0, 1}, {0, 1, 0}};
    case ModelView::BACK: return {{0, 0, -1}, {0, 1, 0}};
    case ModelView::LEFT: return {{-1, 0, 0}, {0, 1, 0}};
    case ModelView::RIGHT: return {{1, 0, 0}, {0, 1, 0}};
    case ModelView::TOP: return {{0, 1, 0}, {0, 0, -1}};
    case ModelView::BOTTOM: return {{0, -1, 0}, {0, 0, 1}};
    case ModelView::ISO: break;
  }
  return {{1, 1, 1}, {0, 1, 0}};
}

bool hasCamera(const SoNode* node) {
  if (dynamic_cast<const SoCamera*>(node)) return true;
  if (auto group = dynamic_cast<const SoGroup*>(node))
    for (int i = 0; i < group->getNumChildren(); ++i)
      if (hasCamera(group->getChild(i))) return true;
  return false;
}

// A new separator holding a camera that sees the whole scene, then the
// scene; the scene itself when it draws nothing.
SoNode* withViewCamera(SoNode* scene, ModelView view) {
  SoBoundingBoxAction bounds;
  bounds.apply(scene);
  auto camera = new SoPerspectiveCamera;
  camera->ref();
  camera->setName("ViewCamera");
  camera->heightAngle = 0.5235988f;  // 30 degrees: little foreshortening on paper
  const ViewSide side = sideOf(view);
  SoNode* result = scene;
  if (SoCameraFitter::fit(*camera, bounds.getBoundingBox(), side.towardEye, side.up)) {
    auto viewed = new SoSeparator;
    viewed->setName("ViewedScene");
    viewed->addChild(camera);
    viewed->addChild(scene);
    result = viewed;
  }
  camera->unref();
  return result;
}

}  // namespace

SceneSource::SceneSource(const BatchOptions& options) {
  SoNode* scene;
  if (options.model) {
    ModelFile::checkReadable(*options.model);
    try {
      ModelImporter::Statistics statistics;
      scene = ModelImporter::read(*options.model, statistics);
      modelFiles = statistics.filesRead;
      modelUnit = statistics.millimetresPerUnit;
      for (const std::string& feature : statistics.leftOut)
        std::cerr << "print-monitor: " << ShownText::oneLine(*options.model)
                  << ": left out: " << ShownText::oneLine(feature) << "\n";
    } catch (const ModelImportError& error) {
      throw BatchError(BatchError::BAD_INPUT, ShownText::oneLine(error.what()));
    } catch (const std::bad_alloc&) {
      throw BatchError(BatchError::BAD_INPUT,
                       "cannot read model '" + ShownText::oneLine(*options.model) +
                           "': it needs more memory than the machine gives the program");
    }
    model = *options.model;
  } else {
    scene = BuiltInScene::create();
  }
  if (options.modelUnit) modelUnit = *options.modelUnit;
  scene->ref();
  if (!hasCamera(scene)) {
    root = withViewCamera(scene, options.view.value_or(ModelView::ISO));
  } else {
    root = scene;
    if (options.view)
      std::cerr << "print-monitor: note: "
                << ShownText::oneLine(options.model.value_or("the scene"))
                << " has a camera of its own; --view is ignored\n";
  }
  root->ref();
  scene->unref();
}

void SceneSource::keepModelFrom(SoVectorOutput& output) const {
  if (model.empty()) return;
  ModelFile::keepFrom(output, model);
  const std::string reader = "a file the model '" + ShownText::oneLine(model) + "' reads";
  for (const std::string& file : modelFiles) output.keepFile(file.c_str(), reader.c_str());
}

SceneSource::~SceneSource() {
  if (root) root->unref();
}

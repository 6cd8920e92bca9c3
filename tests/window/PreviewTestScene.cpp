// PreviewTestScene: the squares, the triangle and the line, and the page typed into the monitor.
#include "PreviewTestScene.h"

#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoTransform.h"

namespace {

// The material is added before its face because it colours the shapes that follow it, up to the
// next material. The indexes point into the one SoCoordinate3 of the scene, which must already be
// under root; -1 ends the polygon.
void addFace(SoSeparator* root, const SbColor& color, std::vector<int> indexes) {
  auto* material = new SoMaterial;
  material->diffuseColor = {color};
  root->addChild(material);
  auto* face = new SoIndexedFaceSet;
  face->coordIndex = std::move(indexes);
  root->addChild(face);
}

}  // namespace

PreviewTestScene::PreviewTestScene() : root(new SoSeparator) {
  // Held until the destructor's unref(), so the scene outlives whatever references a monitor takes
  // and drops.
  root->ref();
  auto* camera = new SoOrthographicCamera;
  camera->position = SbVec3f(0, 0, 5);
  // Shows y from -1 to 1. The highest point, (0.95, 0.85), is turned to a y of about 0.96 and so
  // stays inside.
  camera->height = 2;
  root->addChild(camera);
  // Turned a little, so that no face has a vertical side: hp2xx leaves a
  // polygon unfilled when its first side is vertical.
  auto* turn = new SoTransform;
  // In radians, about 6.9 degrees. The node follows the camera, so it turns the shapes and not the
  // view.
  turn->setRotation(SbVec3f(0, 0, 1), 0.12f);
  root->addChild(turn);
  auto* unlit = new SoLightModel;
  unlit->model = SoLightModel::BASE_COLOR;
  root->addChild(unlit);
  auto* coords = new SoCoordinate3;
  // Points 0-3 are the red square, 4-7 the green one, 8-10 the blue face, 11-13 the yellow
  // triangle and 14-16 the line.
  coords->point = {{-0.9f, -0.7f, 0},   {0.1f, -0.7f, 0},  {0.1f, 0.3f, 0},   {-0.9f, 0.3f, 0},
                   {-0.4f, -0.3f, 0.5f}, {0.6f, -0.3f, 0.5f}, {0.6f, 0.7f, 0.5f}, {-0.4f, 0.7f, 0.5f},
                   {0.2f, -0.9f, 0.2f}, {0.9f, -0.9f, 0.2f}, {0.9f, 0.0f, 0.2f},
                   {-0.8f, 0.8f, -0.5f}, {0.8f, -0.6f, 1.0f}, {0.0f, 0.9f, 0.8f},
                   {-0.95f, 0.9f, 1.2f}, {0.3f, 0.5f, 1.2f}, {0.95f, 0.85f, 1.2f}};
  root->addChild(coords);
  addFace(root, SbColor(0.9f, 0.1f, 0.1f), {0, 1, 2, 3, -1});
  addFace(root, SbColor(0.1f, 0.7f, 0.2f), {4, 5, 6, 7, -1});
  addFace(root, SbColor(0.2f, 0.3f, 0.9f), {8, 9, 10, -1});
  // Its corners lie at z -0.5, 1.0 and 0.8, so it cuts through the planes of the squares at 0 and
  // 0.5.
  addFace(root, SbColor(0.95f, 0.85f, 0.1f), {11, 12, 13, -1});
  auto* black = new SoMaterial;
  black->diffuseColor = {SbColor(0, 0, 0)};
  root->addChild(black);
  auto* line = new SoIndexedLineSet;
  // At z 1.2, nearer the camera than the highest face corner at 1.0.
  line->coordIndex = {14, 15, 16, -1};
  root->addChild(line);
}

PreviewTestScene::~PreviewTestScene() { root->unref(); }

// The driver works on the monitor's own dialog, so the monitor must outlive it.
DialogDriver PreviewTestScene::setUp(PoPrintMonitor& monitor, SoSeparator* root,
                                     const std::string& file) {
  monitor.setApply(root);
  monitor.setFileName(file.c_str());
  monitor.setPresentation(PoPrintMonitor::FLAT);
  monitor.show();
  DialogDriver driver(PoXtDialog::fromWindow(monitor.getBaseWidget()));
  driver.type("Width :", "100");
  driver.type("Height :", "80");
  driver.type("Pos X :", "10");
  driver.type("Pos Y :", "10");
  driver.type("Border Width :", "4");
  return driver;
}

// BenchSceneGraph: camera, lights and coloured shapes made from plain primitives.
#include "BenchSceneGraph.h"

#include "scene/SoCoordinate3.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoMaterial.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoSeparator.h"

namespace BenchSceneGraph {

// Turns the scene's camera, lights and triangles into a node tree under a new separator, which the
// caller receives. The camera and the lights go in first, because a traversal visits children in
// order and the shapes must be seen and lit by them. Each run of neighbouring triangles of one
// colour gets a separator of its own, so its material and coordinates do not reach the next shape.
SoSeparator* build(const VectorScene& scene) {
  auto root = new SoSeparator;
  if (scene.hasCamera) {
    const VectorScene::Camera& c = scene.camera;
    SoCamera* camera;
    if (c.kind == VectorScene::Camera::PERSPECTIVE) {
      auto perspective = new SoPerspectiveCamera;
      perspective->heightAngle = c.heightAngle;
      camera = perspective;
    } else {
      auto orthographic = new SoOrthographicCamera;
      orthographic->height = c.height;
      camera = orthographic;
    }
    camera->position = SbVec3f(c.toWorld[0][3], c.toWorld[1][3], c.toWorld[2][3]);
    // The position already holds the translation, so the fourth column is cleared to leave a
    // rotation for the orientation.
    SbMatrix rotation = c.toWorld;
    for (int r = 0; r < 3; ++r) rotation[r][3] = 0;
    camera->orientation = rotation;
    camera->nearDistance = c.nearDistance;
    camera->farDistance = c.farDistance;
    camera->aspectRatio = c.aspectRatio;
    root->addChild(camera);
  }
  for (const VectorScene::Light& l : scene.lights) {
    auto light = new SoDirectionalLight;
    light->direction = l.direction;
    light->color = l.color;
    light->on = l.on;
    root->addChild(light);
  }
  std::size_t i = 0;
  while (i < scene.triangles.size()) {
    std::size_t end = i;
    // Equal colours must be adjacent to share a shape: colours A A B A give three shapes, of two,
    // one and one faces.
    while (end < scene.triangles.size() && scene.triangles[end].color == scene.triangles[i].color)
      ++end;
    auto shape = new SoSeparator;
    auto material = new SoMaterial;
    material->diffuseColor = {scene.triangles[i].color};
    shape->addChild(material);
    auto coordinates = new SoCoordinate3;
    auto faces = new SoIndexedFaceSet;
    coordinates->point.reserve((end - i) * 3);
    faces->coordIndex.reserve((end - i) * 4);
    for (std::size_t k = i; k < end; ++k) {
      for (const SbVec3f& p : scene.triangles[k].points) {
        // The size before the push is the index of the point about to be added, so a run's second
        // triangle gets 3, 4, 5.
        faces->coordIndex.push_back(static_cast<int>(coordinates->point.size()));
        coordinates->point.push_back(p);
      }
      faces->coordIndex.push_back(-1);
    }
    shape->addChild(coordinates);
    shape->addChild(faces);
    root->addChild(shape);
    i = end;
  }
  return root;
}

}  // namespace BenchSceneGraph

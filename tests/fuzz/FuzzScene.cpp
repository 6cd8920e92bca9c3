// FuzzScene: faces, a line and a point, partly deep down, with paths to two of them.
#include "fuzz/FuzzScene.h"

#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoMaterial.h"
#include "scene/SoPath.h"
#include "scene/SoPathList.h"
#include "scene/SoPointSet.h"
#include "scene/SoSeparator.h"

namespace {

// Builds the scene from two coloured squares, a line and a point, then the paths into it. The
// constructor adds one square directly under the root and the rest at the end of the nested
// separators, lengthening deepPath with every level. The paths count on the order in which
// children are added, both in face and under the root. The destructor gives back the references
// taken here.
constexpr int nesting = 1000;

// { material, coordinates, faces } of one colour, the last child the faces.
SoSeparator* face(const SbColor& color, float x) {
  auto separator = new SoSeparator;
  auto material = new SoMaterial;
  material->diffuseColor = {color};
  separator->addChild(material);
  auto coordinates = new SoCoordinate3;
  // A unit square from x to x + 1: the red one spans -0.8 to 0.2 and the blue one -0.2 to 0.8, so
  // they overlap between -0.2 and 0.2.
  coordinates->point = {{x, -0.5f, 0}, {x + 1, -0.5f, 0}, {x + 1, 0.5f, 0}, {x, 0.5f, 0}};
  separator->addChild(coordinates);
  auto faces = new SoIndexedFaceSet;
  faces->coordIndex = {0, 1, 2, 3, -1};
  separator->addChild(faces);
  return separator;
}

SoSeparator* lineAndPoint() {
  auto separator = new SoSeparator;
  auto material = new SoMaterial;
  material->diffuseColor = {SbColor(1, 1, 0)};
  separator->addChild(material);
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{-1, -1, 0.5f}, {1, 1, -0.5f}, {0, 0.8f, 0}};
  separator->addChild(coordinates);
  auto line = new SoIndexedLineSet;
  line->coordIndex = {0, 1, -1};
  separator->addChild(line);
  auto point = new SoPointSet;
  // The line uses coordinates 0 and 1; the point starts at 2, the last one.
  point->startIndex = 2;
  separator->addChild(point);
  return separator;
}

}  // namespace

FuzzScene::FuzzScene() : top(new SoSeparator), deepPath(new SoPath), paths(new SoPathList) {
  top->ref();
  deepPath->ref();
  top->addChild(face(SbColor(1, 0, 0), -0.8f));
  deepPath->setHead(top);
  SoSeparator* level = top;
  for (int k = 0; k < nesting; ++k) {
    auto next = new SoSeparator;
    level->addChild(next);
    // The path grows from its tail, so next must already be a child of level.
    deepPath->append(next);
    level = next;
  }
  SoSeparator* blue = face(SbColor(0, 0, 1), -0.2f);
  level->addChild(blue);
  level->addChild(lineAndPoint());
  deepPath->append(blue);
  // face adds three children, so this is index 2, the face set.
  deepPath->append(blue->getNumChildren() - 1);

  auto red = new SoPath(top);
  red->append(0);
  red->append(2);
  paths->append(deepPath);
  paths->append(red);
}

FuzzScene::~FuzzScene() {
  delete paths;
  deepPath->unref();
  top->unref();
}

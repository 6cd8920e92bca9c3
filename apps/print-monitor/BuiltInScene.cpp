// BuiltInScene: a cube coloured per face, a plane through it and three axes, in nodes an application would use.
//
// The plane cuts the cube so that faces interpenetrate, and the axes stick
// out of both: a drawing of it shows whether hidden surfaces and hidden
// lines come out right.
#include "BuiltInScene.h"

#include <numbers>

#include "scene/SoCoordinate3.h"
#include "scene/SoDrawStyle.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoMaterial.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoSeparator.h"
#include "scene/SoTransform.h"

namespace {

// The cube from -1 to 1, each face turning counter-clockwise seen from
// outside: +X red, -X cyan, +Y green, -Y magenta, +Z blue, -Z yellow.
SoSeparator* cube() {
  auto part = new SoSeparator;
  part->setName("Cube");
  auto material = new SoMaterial;
  part->addChild(material);
  material->diffuseColor = {{0.9f, 0.15f, 0.1f}, {0.1f, 0.8f, 0.85f}, {0.2f, 0.75f, 0.2f},
                            {0.8f, 0.2f, 0.8f},  {0.15f, 0.3f, 0.9f}, {0.95f, 0.85f, 0.1f}};
  part->addChild(new SoMaterialBinding(SoMaterialBinding::PER_FACE));
  auto coordinates = new SoCoordinate3;
  part->addChild(coordinates);
  for (int i = 0; i < 8; ++i)
    coordinates->point.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  auto faces = new SoIndexedFaceSet;
  part->addChild(faces);
  faces->coordIndex = {1, 3, 7, 5, -1, 0, 4, 6, 2, -1, 2, 6, 7, 3, -1,
                       0, 1, 5, 4, -1, 4, 5, 7, 6, -1, 0, 2, 3, 1, -1};
  return part;
}

// A square plane larger than the cube, turned 30 degrees about X, so the
// cube's faces pass through it.
SoSeparator* plane() {
  auto part = new SoSeparator;
  part->setName("Plane");
  auto turn = new SoTransform;
  part->addChild(turn);
  turn->setRotation({1, 0, 0}, std::numbers::pi_v<float> / 6);
  auto material = new SoMaterial;
  part->addChild(material);
  material->diffuseColor = {{0.85f, 0.85f, 0.8f}};
  auto coordinates = new SoCoordinate3;
  part->addChild(coordinates);
  coordinates->point = {{-1.8f, 0, -1.8f}, {-1.8f, 0, 1.8f}, {1.8f, 0, 1.8f}, {1.8f, 0, -1.8f}};
  auto face = new SoIndexedFaceSet;
  part->addChild(face);
  face->coordIndex = {0, 1, 2, 3, -1};
  return part;
}

// The axes from the origin, 2.5 long, red, green and blue, twice the
// default width; most of each lies inside the cube, hidden.
SoSeparator* axes() {
  auto part = new SoSeparator;
  part->setName("Axes");
  auto style = new SoDrawStyle;
  part->addChild(style);
  style->lineWidth = 2;
  auto material = new SoMaterial;
  part->addChild(material);
  material->diffuseColor = {{1, 0, 0}, {0, 0.6f, 0}, {0, 0, 1}};
  part->addChild(new SoMaterialBinding(SoMaterialBinding::PER_FACE));
  auto coordinates = new SoCoordinate3;
  part->addChild(coordinates);
  coordinates->point = {{0, 0, 0}, {2.5f, 0, 0}, {0, 2.5f, 0}, {0, 0, 2.5f}};
  auto lines = new SoIndexedLineSet;
  part->addChild(lines);
  lines->coordIndex = {0, 1, -1, 0, 2, -1, 0, 3, -1};
  return part;
}

}  // namespace

SoSeparator* BuiltInScene::create() {
  auto root = new SoSeparator;
  root->setName("SampleScene");
  root->addChild(cube());
  root->addChild(plane());
  root->addChild(axes());
  return root;
}

// BuiltInScene: a separator with two named groups.
//
// The scene holds only grouping nodes for now: the shape nodes and the drawing
// of shapes come with the vectorize pipeline, so the file written from it
// holds the page (background and border) and nothing of the scene.
#include "BuiltInScene.h"

#include "scene/SoGroup.h"
#include "scene/SoSeparator.h"

SoSeparator* BuiltInScene::create() {
  auto* root = new SoSeparator;
  root->setName("SampleScene");
  auto* first = new SoGroup;
  first->setName("FirstPart");
  auto* second = new SoGroup;
  second->setName("SecondPart");
  root->addChild(first);
  root->addChild(second);
  return root;
}

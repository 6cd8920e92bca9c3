// BenchScenes: the procedural scenes of the benchmark, built as plain primitives.
#pragma once

#include "vectorize/VectorScene.h"

namespace BenchScenes {

// A bumpy closed blob and a torus that passes through it, about
// triangleCount flat-shaded faces in all (70 % blob, 30 % torus), seen by a
// perspective camera from above and to the side, lit by one directional
// light.
VectorScene solids(int triangleCount);

// The blob's grid as lines, about segmentCount segments, with a solid torus
// of 20 000 faces through it that hides part of them.
VectorScene wireframe(int segmentCount);

// The camera both scenes use.
VectorScene::Camera camera();

}  // namespace BenchScenes

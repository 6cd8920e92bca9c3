// BenchScenes: the procedural scenes of the benchmark, built as plain primitives.
#pragma once

#include "vectorize/VectorScene.h"

namespace BenchScenes {

// A bumpy closed blob and a torus that passes through it, about
// triangleCount flat-shaded faces in all (70 % blob, 30 % torus), seen by a
// perspective camera from above and to the side, lit by one directional
// light.
VectorScene solids(int triangleCount);

// A sphere and the same torus through it, about triangleCount faces (60 %
// sphere), each face with a colour of its own: the sphere's in reds, oranges
// and purples, the torus's in greens, so that a third of the drawing is green.
VectorScene colouredSolids(int triangleCount);

// The blob's grid as lines, about segmentCount segments, with a solid torus
// of 20 000 faces through it that hides part of them.
VectorScene wireframe(int segmentCount);

// One triangle across the middle of the view, given triangleCount times
// over: the first in each place is the one a z-buffer shows.
VectorScene coincident(int triangleCount);

// Flat quads in one plane facing the camera, about triangleCount triangles,
// laid like roof tiles: each overlaps its neighbours by half its width and
// height, so that every place of the picture lies in four of them.
VectorScene coplanarTiles(int triangleCount);

// The camera the scenes use.
VectorScene::Camera camera();

}  // namespace BenchScenes

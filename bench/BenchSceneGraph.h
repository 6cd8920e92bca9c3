// BenchSceneGraph: a procedural scene as scene nodes, so that the benchmark times the whole apply, traversal included.
#pragma once

#include "vectorize/VectorScene.h"

class SoSeparator;

namespace BenchSceneGraph {

// A separator (with no reference taken) holding the scene's camera, its
// lights and, for each run of faces of one colour, a shape of a material, the
// coordinates (three per face) and an indexed face set of triangles.
SoSeparator* build(const VectorScene& scene);

}  // namespace BenchSceneGraph

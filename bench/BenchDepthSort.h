// BenchDepthSort: the scene as a depth-sort exporter draws it, every face whole and far to near, for comparing pictures.
#pragma once

#include "vectorize/VectorPage.h"
#include "vectorize/VectorScene.h"

#include <string>

namespace BenchDepthSort {

// Writes the scene's faces, projected and shaded as the pipeline does, whole
// and sorted by their mean depth (farthest first) into a PostScript file on
// the page's drawing area; "" or the output's error. No face is cut, so
// faces that cross or overlap in a cycle come out wrong, but every face has
// the ones behind it painted under it.
std::string write(const VectorPage& page, const VectorScene& scene, const std::string& path);

}  // namespace BenchDepthSort

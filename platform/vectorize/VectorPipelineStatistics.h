// VectorPipelineStatistics: what the last run of the pipeline did, and how long each stage took.
#pragma once

#include <cstddef>

struct VectorPipelineStatistics {
  // Seconds per stage.
  double projectSeconds = 0;        // camera, lighting, clipping, onto the raster
  double hiddenSurfaceSeconds = 0;  // depth raster and visible pieces of faces
  double hiddenLineSeconds = 0;     // visible parts of lines and points
  double emitSeconds = 0;           // page mapping, colours, pens and the writer's encoding

  std::size_t inputTriangles = 0;
  std::size_t projectedTriangles = 0;  // after clipping, cut into triangles
  std::size_t wholeTriangles = 0;
  std::size_t partialTriangles = 0;
  std::size_t hiddenTriangles = 0;
  std::size_t facePieces = 0;          // fills handed to the writer for the faces
  std::size_t segments = 0;            // line and face-edge segments after clipping
  std::size_t visibleLineParts = 0;
  int rasterWidth = 0, rasterHeight = 0;
  // The run was stopped through VectorPipelineOptions::cancel: the writer
  // got nothing.
  bool cancelled = false;
};

// VectorPipelineOptions: the knobs of the pipeline that no setting of the action turns.
#pragma once

#include <atomic>

struct VectorPipelineOptions {
  // Pixels along the longer side of the hidden-surface raster. It decides
  // which faces are compared with which, not where edges lie (those are
  // exact), so it bounds what can be missed to slivers thinner than a pixel
  // of it. 0: for a writer that paints over, 2.048 times the root of the
  // number of faces, within 768 and 2048; for one that cannot, 1024 for
  // scenes of fewer than 20 000 faces, 2048 below 500 000 and 3072 from
  // there.
  int rasterLongSide = 0;
  // Threads the stages that split run on (projection, hidden surfaces by
  // bands of the raster and chunks of faces, hidden lines by chunks of
  // segments); 0: one per core. The drawing is the same for any number.
  int threads = 0;
  // When given, another thread may set it to stop a drawing that is no
  // longer wanted (a preview a newer one replaces): the pipeline looks
  // between its stages and, once it is set, returns before the writer is
  // given anything, telling so in the statistics.
  const std::atomic<bool>* cancel = nullptr;
};

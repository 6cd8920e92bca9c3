// VectorPipelineOptions: the knobs of the pipeline that no setting of the action turns.
#pragma once

#include <atomic>

struct VectorPipelineOptions {
  // Pixels along the longer side of the hidden-surface raster. It decides
  // which faces are compared with which, not where edges lie (those are
  // exact), so it bounds what can be missed to slivers thinner than a pixel
  // of it. 0: 1024 for scenes of fewer than 20 000 faces, else 2048, and
  // 3072 from 500 000 faces for a writer that cannot paint over.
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

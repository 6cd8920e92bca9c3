// VectorHiddenLine: which parts of lines and which points no face hides, found exactly against the faces near them.
#pragma once

#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorProjection.h"

#include <vector>

// A segment's candidates are the faces nearest at the pixels it crosses and
// at their neighbours; each one hides the parameter interval where the
// segment runs inside the face's triangle and behind its plane (both are
// linear in the segment's parameter, since depth is linear on the screen).
// What no interval covers is visible. A line lying on a face (a face's own
// side, a line drawn onto a surface) is within the depth tolerance and stays.
// Faces need not be visible to hide: the raster holds the nearest ones.
class VectorHiddenLine {
public:
  struct Part {
    std::uint32_t segment;
    float t0, t1;  // 0 <= t0 < t1 <= 1 along the segment
  };

  // The visible parts of every segment, by segment and then by t; threads:
  // how many to use (segments by chunks), the result the same for any.
  static void run(const VectorProjection& projection, const VectorDepthRaster& raster,
                  int threads, std::vector<Part>& visible);
  // The parts of segments [0, segmentCount) that visible leaves out, in the
  // same order: what faces hide.
  static void hiddenParts(const std::vector<Part>& visible, std::size_t segmentCount,
                          std::vector<Part>& hidden);
  // Whether a point is in front of every face at its place.
  static bool pointVisible(const VectorProjection& projection, const VectorDepthRaster& raster,
                           const VectorProjection::Point& point);
};

// VectorDashes: the line walked segment by segment, the pattern's phase carried across corners.
#include "vectorize/VectorDashes.h"

#include <cmath>

namespace VectorDashes {

// Walks the points once and cuts each segment wherever the dash or gap under way runs out. The
// state is whether it is drawing, the length left of the current dash or gap, and the dash being
// collected; all three outlast a segment, so a dash can bend round a corner. A closed line gets
// its first point again at the end, so its closing side is walked too.
void split(const VectorPrimitive& line, std::vector<VectorPrimitive>& dashes) {
  dashes.clear();
  const float dash = line.stroke.dash, gap = std::max(0.0f, line.stroke.gap);
  VectorPrimitive piece;
  piece.kind = VectorPrimitive::STROKE;
  piece.stroke = line.stroke;
  piece.stroke.dash = piece.stroke.gap = 0;
  // No gap, no dashes.
  if (!(dash > 0) || !(gap > 0) || line.points.size() < 2) {
    piece.points = line.points;
    piece.closed = line.closed;
    dashes.push_back(piece);
    return;
  }
  std::vector<SbVec2f> points = line.points;
  if (line.closed) points.push_back(points[0]);
  bool drawing = true;
  double left = dash;  // of the dash or gap under way
  piece.points = {points[0]};
  for (std::size_t i = 1; i < points.size(); ++i) {
    SbVec2f from = points[i - 1], to = points[i];
    double length = std::hypot(static_cast<double>(to[0]) - from[0], static_cast<double>(to[1]) - from[1]);
    double done = 0;
    // With dash 3 and gap 2, a first segment of 4 ends a dash at 3 and leaves 1 of the gap, so the
    // next segment starts drawing at 1.
    while (length - done >= left) {
      done += left;
      double t = done / length;
      SbVec2f at(static_cast<float>(from[0] + t * (to[0] - from[0])),
                 static_cast<float>(from[1] + t * (to[1] - from[1])));
      if (drawing) {
        piece.points.push_back(at);
        dashes.push_back(piece);
        piece.points.clear();
      } else {
        piece.points = {at};
      }
      drawing = !drawing;
      left = drawing ? dash : gap;
    }
    left -= length - done;
    if (drawing) piece.points.push_back(to);
  }
  if (drawing && piece.points.size() > 1 && !(piece.points.back() == piece.points.front()))
    dashes.push_back(piece);
}

}  // namespace VectorDashes

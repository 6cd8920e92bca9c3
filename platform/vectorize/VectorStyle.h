// VectorLineCap and VectorLineJoin: how a stroked line ends and how its segments meet.
#pragma once

// The values are those of SoVectorizeAction::EndLineStyle and JoinLineStyle,
// so the action passes its settings on unchanged.
enum class VectorLineCap {
  Butt = 0,        // the line stops at its end point
  Square = 1,      // half the width beyond the end point, square
  Triangular = 2,  // a triangle whose tip lies half the width beyond the end point
  Round = 3        // a half disc around the end point
};

enum class VectorLineJoin {
  None = 0,        // the segments are drawn one by one, each with its own ends
  Miter = 1,       // a miter, cut off square where it passes miter limit x width
  MiterBevel = 2,  // a miter, beveled instead when it would pass miter limit x width
  Triangular = 3,  // a bevel with a triangle reaching half the width beyond the corner
  Round = 4        // a disc around the corner
};

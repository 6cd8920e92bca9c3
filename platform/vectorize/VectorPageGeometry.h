// VectorPageGeometry: where the drawing lies on the paper, how the picture is turned, and the nominal line width.
#pragma once

#include "scene/SbVec2f.h"

// All lengths in millimetres, origin at the bottom-left corner of the paper,
// x to the right, y up.
//
// The drawing area is the rectangle that the start position and the drawing
// dimensions give (a negative width or height extends it to the left or
// down). The paper is the sheet around it with the start position as margin
// on every side: the defaults (190 x 277 at 10, 10) give an A4 sheet. An area
// that reaches below 0 widens the sheet to hold it.
//
// Landscape turns the picture by 90 degrees inside the drawing area, which
// stays where it is on the paper: the picture is areaHeight wide and areaWidth
// high, its x axis runs up the paper and its y axis to the left.
struct VectorPageGeometry {
  float paperLeft = 0, paperBottom = 0, paperRight = 0, paperTop = 0;
  float areaLeft = 0, areaBottom = 0, areaWidth = 0, areaHeight = 0;
  bool landscape = false;
  // The action's nominal line width (mm); the picture's lines are multiples.
  float nominalWidth = 0;

  // The page of a drawing of size at start (mm), as described above.
  static VectorPageGeometry of(const SbVec2f& size, const SbVec2f& start, bool landscape,
                               float nominalWidth);

  float areaRight() const { return areaLeft + areaWidth; }
  float areaTop() const { return areaBottom + areaHeight; }
  float pictureWidth() const { return landscape ? areaHeight : areaWidth; }
  float pictureHeight() const { return landscape ? areaWidth : areaHeight; }
  // A point of the picture (mm from the picture's bottom-left corner) on the paper.
  SbVec2f pictureToPaper(const SbVec2f& point) const;
};

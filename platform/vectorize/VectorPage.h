// VectorPage: everything a page is drawn with besides the scene: geometry, border, background, colours, line style and pens.
#pragma once

#include "scene/SbColor.h"
#include "vectorize/VectorColorTranslation.h"
#include "vectorize/VectorPageGeometry.h"
#include "vectorize/VectorPen.h"
#include "vectorize/VectorPlotStyle.h"
#include "vectorize/VectorStyle.h"

#include <vector>

// The action's settings as the pipeline reads them, built once per drawing
// (SoVectorizeAction::getPage), lengths in millimetres.
struct VectorPage {
  // Paper, drawing area, orientation and nominal width.
  VectorPageGeometry geometry;
  // A rectangle inside the drawing area, borderWidth x the nominal width
  // wide; none when borderWidth is 0 or less.
  float borderWidth = 0;
  SbColor borderColor{0, 0, 0};
  // The drawing area filled with backgroundColor, when on.
  bool background = false;
  SbColor backgroundColor{0, 0, 0};
  VectorColorTranslation colorTranslation = VectorColorTranslation::ReverseOnlyBlackAndWhite;
  // The ends, joins and miter limit of every line.
  VectorLineCap lineCap = VectorLineCap::Butt;
  VectorLineJoin lineJoin = VectorLineJoin::None;
  float miterLimit = 10;
  // The pen table; empty when there is none.
  std::vector<VectorPen> pens;
  // Lines take the pen nearest by colour (true) or by width (false).
  bool colorPriority = true;
  // How lines are laid out: drafter edges, joined paths, hidden lines dashed.
  VectorPlotStyle plot;

  // The widest line the page can show: twice the paper's diagonal. Every
  // line, dot and border lies on the paper, so a line that wide already
  // covers the whole sheet wherever it runs; a wider one changes nothing on
  // the sheet and only gives readers a number that takes them down (a reader
  // that rasterises a pen of a kilometre allocates for the pen, not for the
  // page).
  double widestLine() const;

  // Whether every length of the page (paper, drawing area, nominal width,
  // border width x nominal width, pen widths) is a number and lies within
  // reach (mm) of the paper's origin.
  bool withinReach(double reach) const;
};

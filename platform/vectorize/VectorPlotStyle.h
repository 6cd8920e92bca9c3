// VectorPlotStyle: how lines are laid out for the drawing: which face edges a drafter draws, joined paths, hidden lines dashed.
#pragma once

// The outputs' settings that shape the lines rather than the page (an
// output's own, not the dialog's), as the pipeline reads them once per
// drawing (SoVectorizeAction::getPlotStyle).
struct VectorPlotStyle {
  // For a writer that cannot paint over, which sides of faces are drawn:
  // with foldAngle above 0 (degrees), only outlines, silhouettes, sides
  // between faces of different colours and folds where the faces' normals
  // part by more than foldAngle (VectorDrafterEdges); 0 or less: every side
  // the faces mark.
  float foldAngle = 0;
  // For a writer that cannot paint over: lines of one style joined end to
  // end with each segment drawn once (VectorPlotPaths), each pen's fills
  // and lines together in one pass, pens in order, and within a pen the
  // paths ordered to cut pen-up travel (VectorTravelOrder).
  bool plotPaths = false;
  // The hidden parts of lines (and, for a writer that cannot paint over,
  // of the faces' sides) drawn too, dashed, in hiddenPen when it is above 0
  // (for a writer with pens), else in the line's own pen.
  bool hiddenDashed = false;
  int hiddenPen = 0;
  // The dash and the gap of a hidden line, in millimetres on the paper.
  float dashLength = 2;
  float gapLength = 1;
};

// VectorPenChoice: the pen each primitive is drawn with, from the pen table or from a palette of the drawing's colours.
#pragma once

#include "vectorize/VectorFillBatch.h"
#include "vectorize/VectorPalette.h"
#include "vectorize/VectorPen.h"
#include "vectorize/VectorPrimitive.h"

#include <vector>

// With a pen table, every line takes the pen nearest by colour (colour
// priority) or by width, and draws in that pen's colour and width; every fill
// takes the pen nearest by colour, and its colour. The pen numbers are the
// table's (1-based).
//
// A writer that addresses pens numbers 1 .. writerPens (VectorWriter::
// getPenCount) draws with those numbers. The table's own serve while it has
// no more pens than that. Otherwise, and when there is no table, the pens are
// a palette (VectorPalette) of the colours the primitives end up with, in
// painting order: the first writerPens colours get a pen each, later ones the
// nearest; a palette pen's width is that of the table pen it came from, or
// without a table that of the first line it draws.
//
// Primitives go through choose() in painting order; pens() then names the
// pens their numbers refer to.
class VectorPenChoice {
public:
  // writerPens: 0 for a writer that draws colours, not pens.
  VectorPenChoice(const std::vector<VectorPen>& table, bool colorPriority, int writerPens);

  void choose(std::vector<VectorPrimitive>& primitives);
  void choose(VectorFillBatch& fills);
  // Pen i is pens()[i - 1]; empty when the primitives carry no pens.
  const std::vector<VectorPen>& pens() const;

private:
  // The table pen (0-based) nearest by colour, or by width.
  int nearestByColor(const SbColor& color) const;
  int nearestByWidth(float width) const;
  // The palette's pen for a colour, offered a width when the primitive has
  // one; the colour becomes the palette pen's.
  int palettePen(SbColor& color, bool hasWidth, float width);

  const std::vector<VectorPen>& table;
  bool colorPriority;
  bool palette;
  VectorPalette drawingPalette;
};

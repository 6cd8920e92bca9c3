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
// a palette (VectorPalette) of the colours the primitives end up with, chosen
// from all of them by the area each covers on the paper (a fill its own, a
// line its length times its width, at least minimumLineWidth); every
// primitive then takes the pen nearest to its colour and draws in the pen's
// colour. A palette pen's width is that of the table pen it came from, or
// without a table that of the first line it draws in painting order.
//
// choose() takes the page's primitives in painting order; pens() then names
// the pens their numbers refer to.
class VectorPenChoice {
public:
  // Lines thinner than this (mm) weigh as if this wide: the thinnest line a
  // device draws covers about as much.
  static constexpr float minimumLineWidth = 0.1f;

  // writerPens: 0 for a writer that draws colours, not pens.
  VectorPenChoice(const std::vector<VectorPen>& table, bool colorPriority, int writerPens);

  void choose(std::vector<VectorPrimitive>& below, VectorFillBatch& fills,
              std::vector<VectorPrimitive>& above);
  // Pen i is pens()[i - 1]; empty when the primitives carry no pens.
  const std::vector<VectorPen>& pens() const;

private:
  // The table pen (0-based) nearest by colour, or by width.
  int nearestByColor(const SbColor& color) const;
  int nearestByWidth(float width) const;
  // Table pens for the primitives, when there is a table.
  void takeTablePens(std::vector<VectorPrimitive>& primitives) const;
  void takeTablePens(VectorFillBatch& fills) const;
  // The colours and areas, into the palette.
  void addToPalette(const std::vector<VectorPrimitive>& primitives);
  void addToPalette(const VectorFillBatch& fills);
  // The palette's pens for the primitives.
  void takePalettePens(std::vector<VectorPrimitive>& primitives);
  void takePalettePens(VectorFillBatch& fills);
  // The palette's pen for a colour, offered a width when the primitive has
  // one; the colour becomes the palette pen's.
  int palettePen(SbColor& color, bool hasWidth, float width);

  const std::vector<VectorPen>& table;
  bool colorPriority;
  bool palette;
  VectorPalette drawingPalette;
};

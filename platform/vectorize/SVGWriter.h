// SVGWriter: the SVG writer, one svg element sized in millimetres, optionally gzip-compressed.
#pragma once

#include "vectorize/VectorDeflater.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorStateCache.h"
#include "vectorize/VectorWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class SoVectorOutput;

// How it encodes: an SVG 1.1 document whose svg element is the sheet, width
// and height in millimetres, and whose viewBox counts 1/100 mm from the
// sheet's top-left corner (y down, as SVG has it), so every coordinate is an
// integer. A polygon is a path M x y l dx dy ... z, its further corners
// relative to the one before; polygons of one colour that follow each other
// go into one path (m from the start of the one before), each turned the
// same way round so that none cancels another under the nonzero rule.
// Colours are 8-bit levels, #rgb where that says them, else #rrggbb, grey
// by luminance (0.299 R + 0.587 G + 0.114 B) unless the output is coloured.
// The batch's colours that recur get a class each in a style element (the
// most frequent the shortest names) where that is shorter than writing them
// out; a fill outside the batch carries its fill attribute. Lines that
// follow each other with one stroke style share a g element with fill none
// and their stroke, stroke-width, stroke-linecap, stroke-linejoin and
// stroke-miterlimit (each only when it is not SVG's default): butt, round
// and square ends and the joins "mitered beveled" (SVG's miter) and round
// are native, the pipeline draws the others as geometry. SVG has no
// hairline, so a width of 0 (the thinnest line the device draws) is 0.1 mm.
// A see-through polygon of the batch is a path of its own with its
// fill-opacity (its alpha, three decimals), so that where two overlap both
// show, as when they are blended one after the other.
// Compressed, the document is a gzip file (.svgz), deflated as it is written.
class SVGWriter : public VectorWriter {
public:
  SVGWriter(SoVectorOutput& output, bool colored, bool compressed);
  ~SVGWriter() override;

  unsigned getCapabilities() const override;
  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void fillPolygons(const VectorFillBatch& batch) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

private:
  std::uint32_t levelsOf(const SbColor& color) const;
  // The points on the grid, in 1/100 mm of the viewBox, into grid.
  void round(const std::vector<SbVec2f>& points, bool polygon);
  // Adds a polygon to the open path of its colour, or ends that path and
  // starts one: with the class of the colour when it has one.
  // alpha: in 255ths, 255 opaque.
  void addFill(const VectorGridPoint* corners, std::size_t count, std::uint32_t levels,
               int alpha = 255);
  void endFill();
  void endStrokeGroup();
  void addCorners(const VectorGridPoint* corners, std::size_t count, bool forwards);
  void flush(bool always = false);

  SoVectorOutput& output;
  bool colored, compressed;
  std::unique_ptr<VectorDeflater> deflater;
  std::string buffer;
  long long left = 0, top = 0;  // the sheet's corner, in 1/100 mm of the paper
  std::unordered_map<std::uint32_t, std::string> classes;  // colour -> class name
  std::string stylesheet;  // the classes' rules waiting for their style element
  // The path of fills open, its colour, and the start of its last polygon.
  bool fillOpen = false;
  std::uint32_t fillLevels = 0;
  VectorGridPoint lastStart{0, 0};
  // The g element of lines open, and its stroke style as written.
  VectorStateCache<std::string> strokeStyle;
  bool strokeOpen = false;
  std::vector<SbVec2f> corners;       // a polygon of the batch
  std::vector<VectorGridPoint> grid;  // the primitive being written, on the grid
};

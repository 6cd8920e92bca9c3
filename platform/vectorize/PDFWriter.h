// PDFWriter: the PDF writer, one page whose drawing is a single (deflated) content stream.
#pragma once

#include "vectorize/VectorDeflater.h"
#include "vectorize/VectorGrid.h"
#include "vectorize/VectorStateCache.h"
#include "vectorize/VectorWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SoVectorOutput;

// How it encodes: a PDF 1.4 file of seven objects (catalog, page tree, page,
// content stream, the stream's length, document information, the page's
// resources) and a cross-reference table of their offsets. The page's
// MediaBox is the sheet in points; the content stream starts by scaling
// user space to 1/100 mm, so every coordinate is an integer, and is
// deflated (FlateDecode, level 4, where the lazy matching of zlib begins) as
// it is written unless compression is off. Colours are 8-bit levels written
// with the fewest decimals that give the level back to a reader that rounds
// and to one that cuts off: rg / RG in colour, g / G as the grey of their
// luminance (0.299 R + 0.587 G + 0.114 B) otherwise. A primitive goes onto
// the grid first (VectorGrid): one of no area or length is left out.
// Widths (w), line ends butt, round and square (J), the joins "mitered
// beveled" (PDF's miter) and round (j) and the miter limit (M) are native;
// the pipeline draws the other ends and joins as geometry. Every state is
// sent only when it changes. A polygon is m, l ... and f; polygons of one
// colour that follow each other make one path, filled once, each turned
// counter-clockwise so that none cancels another under the nonzero rule.
//
// The scene's faces, the batch, go in the order of VectorFillOrder: by tiles
// of the page, each block of tiles between q and Q with its corner as origin
// (1 0 0 1 x y cm), so that their corners are written as numbers of three or
// four digits, repeated where neighbours share them, which deflate then
// finds. The picture is the one of painting order: of two faces that
// overlap, the one painted first is written first. In colour, the batch's
// colours are entries of palettes, Indexed colour spaces of 256 colours over
// DeviceRGB named /P0, /P1 ... in the resources, in the order the colours are
// first written (so neighbours mostly share one): a face's colour is then
// its index (12 sc), and /P1 cs where the palette changes. Colours beyond 16
// palettes go as rg. A see-through face (an alpha below 1) is filled on its
// own path after /A<alpha in 255ths> gs, a graphics state of the resources
// whose ca is its alpha; /A255 gives opaque fills back.
class PDFWriter : public VectorWriter {
public:
  PDFWriter(SoVectorOutput& output, bool colored, bool compressed);
  ~PDFWriter() override;

  unsigned getCapabilities() const override;
  // The largest page PDF readers take at the default user unit: 200 inches.
  double getMaximumExtent() const override { return 5080; }
  void beginDocument(const VectorPageGeometry& page) override;
  void beginPage(const VectorPageGeometry& page, const std::vector<VectorPen>& pens) override;
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int pen) override;
  void fillPolygons(const VectorFillBatch& batch) override;
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override;
  void endPage() override;
  void endDocument() override;

private:
  // What the colour operators compare and write: 8-bit levels packed
  // 0xRRGGBB (grey: the level in all three).
  std::uint32_t levelsOf(const SbColor& color) const;
  void setFillColor(std::uint32_t levels);
  // Sets the fill colour to a palette's entry: palette slot / paletteSize,
  // index slot % paletteSize.
  void setFillSlot(std::uint32_t slot);
  void writeColor(std::uint32_t levels, bool stroking);
  // The fill alpha, in 255ths.
  void setFillAlpha(int alpha);
  void endFill();
  // Corners as m, l, l ... relative to the origin, backwards unless
  // forwards; corners that repeat are left out. A polygon may start at any
  // of its corners, a line starts at its first.
  template <class Point>
  void addPath(const Point* corners, std::size_t count, bool polygon, bool forwards,
               long long originX, long long originY);
  static VectorGridPoint toGrid(const SbVec2f& point);
  static bool counterClockwise(const std::vector<VectorGridPoint>& corners);
  void beginBlock(long long x, long long y);
  void endBlock();
  // Writes to the file directly (outside the content stream), counting offsets.
  void put(std::string_view text);
  void beginObject(int number);
  // The content stream's text, deflated or not, in large parts.
  void flushContent(bool always = false);

  SoVectorOutput& output;
  bool colored, compressed;
  std::unique_ptr<VectorDeflater> deflater;
  std::uint64_t offset = 0;       // bytes of the file so far
  std::uint64_t streamStart = 0;  // offset of the content stream's first byte
  std::uint64_t streamLength = 0;
  std::uint64_t objectOffsets[8] = {};
  // The palettes' colours (levelsOf), paletteSize to a palette, and the
  // slot of each colour of the batch (maxSlots for one beyond them).
  static constexpr std::uint32_t paletteSize = 256, maxSlots = 16 * paletteSize;
  static constexpr std::uint32_t deviceCode = 1u << 31;
  std::vector<std::uint32_t> palette;
  std::unordered_map<std::uint32_t, std::uint32_t> slots;
  std::string buffer;                 // content not yet flushed
  std::vector<VectorGridPoint> grid;  // the primitive being written, on the grid
  bool fillOpen = false;              // a path of fills waits for its f
  bool inBlock = false;
  long long blockX = 0, blockY = 0;  // the open block's origin
  // The graphics state last set; saved at q, given back at Q.
  struct Sent {
    // The fill colour: levelsOf in the device space (fillSpace 0), or
    // (fillSpace << 32 | index) in palette fillSpace - 1.
    VectorStateCache<std::uint64_t> fill;
    std::uint32_t fillSpace = 0;
    VectorStateCache<std::uint32_t> stroke;  // levelsOf
    VectorStateCache<double> width;                // 1/100 mm
    VectorStateCache<int> cap, join;               // PDF's codes
    VectorStateCache<double> miterLimit;
    VectorStateCache<int> alpha;  // of fills, in 255ths
  } sent, outsideBlock;
  // The fill alphas set, for the resources.
  bool alphasUsed[256] = {};
};

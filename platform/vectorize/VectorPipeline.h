// VectorPipeline: the stages shared by every format, from the scene's primitives to the writer's calls.
#pragma once

#include "vectorize/VectorFillBatch.h"
#include "vectorize/VectorPageGeometry.h"
#include "vectorize/VectorPipelineOptions.h"
#include "vectorize/VectorPipelineStatistics.h"
#include "vectorize/VectorPrimitive.h"
#include "vectorize/VectorScene.h"

#include <vector>

class SoVectorizeAction;
class VectorWriter;

// run() makes one page:
//   1. the page geometry from the action's settings;
//   2. the background: the drawing area filled in the background colour, when
//      on; for a writer that cannot paint over, only where no face is;
//   3. the scene: seen through its camera (VectorView) fitted into the
//      picture, faces shaded flat (VectorLighting), clipped to the view
//      volume and laid onto a raster (VectorProjection); hidden surfaces
//      removed (VectorHiddenSurface), so faces come as disjoint visible
//      pieces back to front; lines and points cut to what no face hides
//      (VectorHiddenLine), drawn over the faces. For a writer that cannot
//      paint over (no OVERPAINT), the sides of faces that edgeMask marks are
//      drawn too, each once and only where visible, so a pen plotter draws
//      a hidden-line picture with its fills. Lines are width (0 counting as
//      1) x nominal width wide, points are dots of size x nominal width, with
//      the action's line ends, joins and miter limit. The picture, in
//      millimetres, goes onto the paper by VectorPageGeometry::pictureToPaper
//      (landscape turns it);
//   4. colour translation on the scene's colours (not the page's);
//   5. the border on top: a rectangle whose ink lies inside the drawing area,
//      border width x nominal width wide (border width 0 or less draws none,
//      nominal width 0 the thinnest line the device draws);
//   6. pens, when the pen table is not empty: every line takes the pen
//      nearest by colour (colour priority on) or by width (off) with that
//      pen's colour and width, every fill the pen nearest by colour;
//   7. emit: the writer gets the primitives in painting order, the faces as
//      one batch; a line whose ends or joins the writer cannot say is broken
//      down into what it can (VectorStrokeGeometry); a closed line goes to a
//      writer without CLOSED_STROKE as an open one that runs once more over
//      its first segment, so its start corner is joined too.
// The stages are public for tests of each one.
class VectorPipeline {
public:
  static VectorPageGeometry pageGeometry(const SoVectorizeAction& action);
  static void addBackground(const VectorPageGeometry& page, const SoVectorizeAction& action,
                            std::vector<VectorPrimitive>& primitives);
  static void addBorder(const VectorPageGeometry& page, const SoVectorizeAction& action,
                        std::vector<VectorPrimitive>& primitives);
  // method: 0 swaps pure black and pure white, 1 keeps every colour, 2 inverts every colour.
  static void translateColor(SbColor& color, int method);
  static void translateColors(std::vector<VectorPrimitive>& primitives, int method);
  static void assignPens(std::vector<VectorPrimitive>& primitives,
                         const std::vector<VectorPen>& pens, int colorPriority);
  static void assignPens(VectorFillBatch& fills, const std::vector<VectorPen>& pens);
  // The scene's faces, lines and points on the paper, colours translated.
  static void drawScene(const SoVectorizeAction& action, const VectorPageGeometry& page,
                        const VectorScene& scene, unsigned capabilities,
                        const VectorPipelineOptions& options, VectorFillBatch& fills,
                        std::vector<VectorPrimitive>& lines, VectorPipelineStatistics& statistics);
  static void emit(const VectorPageGeometry& page, const std::vector<VectorPrimitive>& below,
                   const VectorFillBatch& fills, const std::vector<VectorPrimitive>& above,
                   VectorWriter& writer);

  static void run(const SoVectorizeAction& action, const VectorScene& scene, VectorWriter& writer,
                  const VectorPipelineOptions& options = VectorPipelineOptions(),
                  VectorPipelineStatistics* statistics = nullptr);
};

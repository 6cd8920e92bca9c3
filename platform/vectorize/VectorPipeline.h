// VectorPipeline: the stages shared by every format, from the scene's primitives to the writer's calls.
#pragma once

#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorFillBatch.h"
#include "vectorize/VectorHiddenLine.h"
#include "vectorize/VectorPage.h"
#include "vectorize/VectorPen.h"
#include "vectorize/VectorPipelineOptions.h"
#include "vectorize/VectorPipelineStatistics.h"
#include "vectorize/VectorPrimitive.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorScene.h"
#include "vectorize/VectorTransparentFaces.h"
#include "vectorize/VectorTravelOrder.h"
#include "vectorize/VectorVisibleFaces.h"

#include <memory>
#include <vector>

class VectorWriter;

// run() makes one page of a VectorPage and a scene, in these stages:
//   1. background: the drawing area filled in the background colour, when
//      on, below everything (for a writer that cannot paint over, see 4);
//   2. project: the scene seen through its camera (VectorView) fitted into
//      the picture, faces shaded flat (VectorLighting), clipped to the view
//      volume and laid onto a raster (VectorProjection). For a writer that
//      cannot paint over (no OVERPAINT), the sides of faces that edgeMask
//      marks become lines too, so a pen plotter draws a hidden-line picture
//      with its fills; with a fold angle in the plot style only those a
//      drafter draws (VectorDrafterEdges);
//   3. translate colours: the scene's colours as colour translation says;
//      the page's own (background, border) are not translated;
//   4. background around the faces, for a writer that cannot paint over:
//      the area around the view, and behind the faces a rectangle over the
//      view, farther than all of them, which stage 5 cuts like any face;
//   5. hidden surfaces (VectorHiddenSurface): faces in painting order, far to
//      near, each dropped, whole or cut, also right between the raster's
//      pixel centres; for a writer that cannot paint over, disjoint visible
//      pieces; for a painter, each face less what the faces painted before
//      it hide of it, and reaching under the faces painted after it across
//      the sides they share (VectorUnderpaint), so that no seam shows.
//      For a painter that fills with alpha, faces with an alpha below 1
//      (VectorTransparentFaces) hide nothing: they are kept out of the pass
//      and painted after the opaque faces, far to near, cut only by the
//      opaque faces in front of them; other writers draw them opaque;
//   6. visible lines: lines and points cut to what no face hides
//      (VectorHiddenLine), drawn over the faces; lines are width (0 counting
//      as 1) x nominal width wide, points dots of size x nominal width, with
//      the page's line ends, joins and miter limit; when the plot style asks
//      for hidden lines, what the faces hide of the lines, dashed, too;
//   7. visible faces: the pieces as one batch of fills. The picture, in
//      millimetres, goes onto the paper by VectorPageGeometry::pictureToPaper
//      (landscape turns it);
//   8. border, on top: a rectangle whose ink lies inside the drawing area,
//      border width x nominal width wide (border width 0 or less draws none,
//      nominal width 0 the thinnest line the device draws);
//   9. pens (VectorPenChoice): from the pen table, or for a writer that
//      draws with numbered pens from a palette of the drawing's colours,
//      chosen from all of them by the area each covers;
//      Then every width (lines, dots, border, pens) is bounded by the
//      widest line the page can show (VectorPage::widestLine);
//   plot: for a writer that cannot paint over, when the page's plot style
//      asks for it, lines of one style joined into paths with each segment
//      drawn once (VectorPlotPaths), and the page laid out as one pass per
//      pen, in pen order, each pass's fills and then its lines in an order
//      that cuts pen-up travel (VectorTravelOrder);
//  10. emit: the writer gets the primitives in painting order, the faces as
//      one batch; a line whose ends or joins the writer cannot say is broken
//      down into what it can (VectorStrokeGeometry); a closed line goes to a
//      writer without CLOSED_STROKE as an open one that runs once more over
//      its first segment, so its start corner is joined too; a dashed line
//      goes to a writer without DASHED_STROKE as its dashes (VectorDashes).
// Stages 2, 5 and 6 cut their work into chunks fixed by its size and run
// them on VectorPipelineOptions::threads threads, joining the chunks in
// order: the page is the same for any number of threads.
class VectorPipeline {
public:
  static void run(const VectorPage& page, const VectorScene& scene, VectorWriter& writer,
                  const VectorPipelineOptions& options = VectorPipelineOptions(),
                  VectorPipelineStatistics* statistics = nullptr);
  // The same page from a scene the caller gives up: it is emptied as soon as
  // it is projected, since no later stage reads it, so that its primitives
  // are not held beside the projection through the stages that follow.
  static void run(const VectorPage& page, VectorScene&& scene, VectorWriter& writer,
                  const VectorPipelineOptions& options = VectorPipelineOptions(),
                  VectorPipelineStatistics* statistics = nullptr);

private:
  VectorPipeline(const VectorPage& page, VectorWriter& writer,
                 VectorPipelineStatistics& statistics);

  // spent: the scene itself when it is to be emptied once projected.
  static void runOn(const VectorPage& page, const VectorScene& scene, VectorScene* spent,
                    VectorWriter& writer, const VectorPipelineOptions& options,
                    VectorPipelineStatistics* statistics);

  void addBackground();
  void project(const VectorScene& scene, const VectorPipelineOptions& options);
  void translateColors();
  void addBackgroundAroundFaces();
  void removeHiddenSurfaces();
  void addVisibleLines();
  void addVisibleFaces();
  // Frees the projection, the raster and the pieces once the faces are
  // fills and the lines primitives: no stage after them reads those, and the
  // page is laid out and written without them.
  void releaseProjection();
  void addBorder();
  void choosePens();
  void planPlot();
  void boundWidths();
  void emit();

  // A point of the raster on the paper.
  SbVec2f paper(double x, double y) const;

  const VectorPage& page;
  const VectorPageGeometry& geometry;
  VectorWriter& writer;
  const unsigned capabilities;
  VectorPipelineStatistics& statistics;
  int threads = 1;  // as VectorPipelineOptions::threads says

  VectorProjection projection;
  // The camera's view in the picture (mm): left, bottom, right, top.
  double viewport[4] = {0, 0, 0, 0};
  // projection.triangles[0, sceneTriangles) are the scene's; any after them the background's.
  std::size_t sceneTriangles = 0;
  std::unique_ptr<VectorDepthRaster> raster;
  VectorVisibleFaces visible;
  // The see-through faces, for a painter that fills with alpha.
  VectorTransparentFaces transparent;

  // The page in painting order: below the faces, the faces, above them.
  std::vector<VectorPrimitive> below, above;
  VectorFillBatch fills;
  // What the primitives' pen numbers name.
  std::vector<VectorPen> pens;
  // A plotter's page by pens, when planPlot lays it out (below, fills and
  // above are then empty but for what lies below the faces).
  std::vector<VectorTravelOrder::PenPass> passes;
};

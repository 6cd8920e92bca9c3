// VectorPipeline: one run's stages, from the page description and the scene to the writer's calls.
#include "vectorize/VectorPipeline.h"

#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorDashes.h"
#include "vectorize/VectorDrafterEdges.h"
#include "vectorize/VectorHiddenSurface.h"
#include "vectorize/VectorParallel.h"
#include "vectorize/VectorPenChoice.h"
#include "vectorize/VectorPlotPaths.h"
#include "vectorize/VectorRasterFrame.h"
#include "vectorize/VectorStrokeGeometry.h"
#include "vectorize/VectorUnderpaint.h"
#include "vectorize/VectorView.h"
#include "vectorize/VectorWriter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <type_traits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Corners run counter-clockwise from the lower left, without repeating the first.
std::vector<SbVec2f> rectangle(float left, float bottom, float right, float top) {
  return {SbVec2f(left, bottom), SbVec2f(right, bottom), SbVec2f(right, top), SbVec2f(left, top)};
}

VectorPrimitive areaFill(const VectorPageGeometry& page, const SbColor& color) {
  VectorPrimitive fill;
  fill.kind = VectorPrimitive::FILL;
  fill.points = rectangle(page.areaLeft, page.areaBottom, page.areaRight(), page.areaTop());
  fill.fillColor = color;
  return fill;
}

// Reverse turns (0.2, 0.5, 1) into (0.8, 0.5, 0). The black and white method swaps exact matches
// only, so a grey or a nearly black colour stays.
void translate(SbColor& c, VectorColorTranslation method) {
  if (method == VectorColorTranslation::Reverse) {
    c.setValue(1 - c[0], 1 - c[1], 1 - c[2]);
  } else if (method == VectorColorTranslation::ReverseOnlyBlackAndWhite) {
    if (c == SbColor(0, 0, 0))
      c.setValue(1, 1, 1);
    else if (c == SbColor(1, 1, 1))
      c.setValue(0, 0, 0);
  }
}

}  // namespace

VectorPipeline::VectorPipeline(const VectorPage& page, VectorWriter& writer,
                               VectorPipelineStatistics& statistics)
    : page(page),
      geometry(page.geometry),
      writer(writer),
      capabilities(writer.getCapabilities()),
      statistics(statistics) {}

// The caller keeps this scene, so nothing is handed over for emptying.
void VectorPipeline::run(const VectorPage& page, const VectorScene& scene, VectorWriter& writer,
                         const VectorPipelineOptions& options,
                         VectorPipelineStatistics* statistics) {
  runOn(page, scene, nullptr, writer, options, statistics);
}

// The scene is passed twice, once to read and once as the one that may be emptied as soon as it is
// projected.
void VectorPipeline::run(const VectorPage& page, VectorScene&& scene, VectorWriter& writer,
                         const VectorPipelineOptions& options,
                         VectorPipelineStatistics* statistics) {
  runOn(page, scene, &scene, writer, options, statistics);
}

// Runs the stages in their fixed order, each working on what the earlier ones left in the
// pipeline. Cancelling is looked at between stages, not within them, and for the last time before
// the faces are collected. A cancelled run therefore returns before beginDocument, and the writer
// does not get half a page.
void VectorPipeline::runOn(const VectorPage& page, const VectorScene& scene, VectorScene* spent,
                           VectorWriter& writer, const VectorPipelineOptions& options,
                           VectorPipelineStatistics* statistics) {
  VectorPipelineStatistics local;
  VectorPipelineStatistics& stats = statistics ? *statistics : local;
  stats = VectorPipelineStatistics();
  VectorPipeline pipeline(page, writer, stats);
  // Records the answer in the statistics as it gives it. Relaxed order is enough, as the flag is
  // read for its own value and no other data hangs on it. Without a flag the run cannot be
  // cancelled.
  auto cancelled = [&] {
    stats.cancelled = options.cancel && options.cancel->load(std::memory_order_relaxed);
    return stats.cancelled;
  };

  auto start = Clock::now();
  if (cancelled()) return;
  pipeline.addBackground();
  pipeline.project(scene, options);
  // The stages from here on read the projection, not the scene, so its memory can go before the
  // hidden surfaces need theirs.
  if (spent) spent->clear();
  // Must come before the background is put around the faces: that adds its colour to the
  // projection's list, and the page's background is drawn as given, not translated.
  pipeline.translateColors();
  pipeline.addBackgroundAroundFaces();
  stats.projectSeconds = secondsSince(start);

  start = Clock::now();
  if (cancelled()) return;
  pipeline.removeHiddenSurfaces();
  stats.hiddenSurfaceSeconds = secondsSince(start);

  start = Clock::now();
  if (cancelled()) return;
  pipeline.addVisibleLines();
  stats.hiddenLineSeconds = secondsSince(start);
  if (cancelled()) return;

  start = Clock::now();
  pipeline.addVisibleFaces();
  // The visible lines and faces are on paper by now, so what they were computed from can go before
  // pens are chosen and the page is written.
  pipeline.releaseProjection();
  // Added after the lines, so that it is painted over them, and before the pens are chosen, so
  // that it gets one too.
  pipeline.addBorder();
  pipeline.choosePens();
  // After the pens, since taking a table pen replaces a line's width, and the new width needs the
  // bound as well.
  pipeline.boundWidths();
  pipeline.planPlot();
  pipeline.emit();
  stats.emitSeconds = secondsSince(start);
}

// From raster coordinates to the picture, then to the page. It reads the projection's sizes, which
// therefore outlive releaseProjection.
SbVec2f VectorPipeline::paper(double x, double y) const {
  return geometry.pictureToPaper(projection.toPicture(x, y));
}

void VectorPipeline::addBackground() {
  // A writer that cannot paint over gets it around the faces instead.
  if (page.background && (capabilities & VectorCapabilities::OVERPAINT))
    below.push_back(areaFill(geometry, page.backgroundColor));
}

// Sets up the camera, the raster's size and frame and the thread count, and fills the projection
// that the later stages work on. Faces to be blended are split off first and projected separately,
// onto the same raster.
void VectorPipeline::project(const VectorScene& scene, const VectorPipelineOptions& options) {
  threads = VectorParallel::threadsFor(options.threads);
  statistics.inputTriangles = scene.triangles.size();
  // A painter's raster gives a face about four pixels (2.048 times the
  // root of the faces on the long side, 2048 at a million), within 768 and
  // 2048: a raster's cost grows with its pixels, the exact cut of the faces
  // it leaves between pixel centres with their number. A writer that cannot
  // paint over has each face the raster leaves between its centres cut
  // exactly, which costs more than a finer raster where most faces are
  // smaller than a pixel: from half a million faces it gets 3072.
  const bool overpaint = capabilities & VectorCapabilities::OVERPAINT;
  const std::size_t faces = scene.triangles.size();
  // 100000 faces would give 648 and are raised to 768, 250000 give 1024, and a million or more
  // stay at 2048.
  const int painterSide = static_cast<int>(
      std::clamp(std::lround(2.048 * std::sqrt(static_cast<double>(faces))), 768L, 2048L));
  // A size set in the options wins over both rules and is not clamped. Without one, a writer that
  // cannot paint over gets 1024 below 20000 faces, 2048 below 500000 and 3072 from there on.
  int longSide = options.rasterLongSide > 0 ? options.rasterLongSide
                 : overpaint               ? painterSide
                 : faces < 20000           ? 1024
                 : faces < 500000          ? 2048
                                           : 3072;
  VectorView camera(scene, geometry.pictureWidth(), geometry.pictureHeight());
  // For a plotter, a drafter's edges only when the plot style gives a fold angle.
  std::vector<std::uint8_t> drafted;
  if (!overpaint && page.plot.foldAngle > 0)
    VectorDrafterEdges::masks(scene, camera, page.plot.foldAngle, threads, drafted);
  // Points into the local list above, so it holds for the build only and is taken back before this
  // function returns.
  projection.edgeMasks = drafted.empty() ? nullptr : drafted.data();
  const unsigned blends = VectorCapabilities::OVERPAINT | VectorCapabilities::ALPHA;
  VectorScene opaque;
  // Both capabilities are needed, hence the comparison with the whole mask: a test for non-zero
  // would pass with one of them. Unless split is true, opaque is not used and the scene is
  // projected whole.
  const bool split = (capabilities & blends) == blends && transparent.split(scene, opaque);
  // A background drawn around the faces lies under them as two triangles
  // over the whole raster, so the raster must cover the whole view.
  const bool backgroundAround = page.background && !overpaint;
  projection.frame = backgroundAround ? VectorRasterFrame()
                                      : VectorRasterFrame::around(scene, camera, longSide, threads);
  projection.backSidesHidden = page.plot.hiddenDashed;
  projection.build(split ? opaque : scene, camera, longSide, !overpaint, threads);
  // Given the same camera, long side and frame as the opaque faces, so that both share one set of
  // raster coordinates and can be compared in depth.
  if (split) transparent.project(camera, longSide, projection.frame, threads);
  // The masks end with this function; a pointer left behind would dangle.
  projection.edgeMasks = nullptr;
  // Left, bottom, right and top of the view within the picture. addBackgroundAroundFaces lays its
  // strips between these and the picture's edges.
  viewport[0] = camera.viewportLeft;
  viewport[1] = camera.viewportBottom;
  viewport[2] = camera.viewportLeft + camera.viewportWidth;
  viewport[3] = camera.viewportBottom + camera.viewportHeight;
  sceneTriangles = projection.triangles.size();
  // Counted before the background's two triangles join the list, so the statistic speaks of the
  // scene alone.
  statistics.projectedTriangles = projection.triangles.size();
  statistics.segments = projection.segments.size();
  statistics.rasterWidth = projection.rasterWidth;
  statistics.rasterHeight = projection.rasterHeight;
}

// Covers the faces, lines, points and split-off transparent faces. The page's own colours, those
// of the background and the border, are not among them.
void VectorPipeline::translateColors() {
  VectorColorTranslation method = page.colorTranslation;
  if (method == VectorColorTranslation::AsIs) return;
  for (SbColor& color : projection.colors) translate(color, method);
  for (VectorProjection::Stroke& stroke : projection.strokes) translate(stroke.color, method);
  for (VectorProjection::Point& point : projection.points) translate(point.color, method);
  transparent.forEachColor([method](SbColor& color) { translate(color, method); });
}

// For a writer that cannot paint over, the background must not lie under anything. Within the view
// it joins the faces as two triangles behind them, and hidden surface removal cuts away what they
// cover; outside the view it goes straight into the fills as strips.
void VectorPipeline::addBackgroundAroundFaces() {
  if (!page.background || (capabilities & VectorCapabilities::OVERPAINT)) return;
  const SbColor& color = page.backgroundColor;
  // Without faces in view the background is one rectangle.
  bool behindFaces = !projection.triangles.empty();
  if (behindFaces) {
    float farthest = 0;
    for (const VectorProjection::Triangle& t : projection.triangles)
      for (float d : t.depth) farthest = std::max(farthest, d);
    // Larger depths lie farther away. The second term is for large values, where adding 1 is lost
    // in a float's rounding: 0.5 gives 2, and 1e8 gives about 2e8. farthest starts at 0, so the
    // result is at least 1.
    float behind = farthest + 1 + std::fabs(farthest);
    float w = static_cast<float>(projection.rasterWidth);
    float h = static_cast<float>(projection.rasterHeight);
    // The raster's rectangle cut along its diagonal, both halves counter-clockwise. Each triangle
    // needs its entry in colors, which is indexed by triangle number.
    projection.triangles.push_back({{0, w, w}, {0, 0, h}, {behind, behind, behind}});
    projection.triangles.push_back({{0, w, 0}, {0, h, h}, {behind, behind, behind}});
    projection.colors.push_back(color);
    projection.colors.push_back(color);
  }
  double pw = geometry.pictureWidth(), ph = geometry.pictureHeight();
  double vl = viewport[0], vb = viewport[1], vr = viewport[2], vt = viewport[3];
  // Left and right strips over the full height, then those below and above the view between them,
  // so that no two overlap; the fifth is the whole picture. For a 200 by 100 picture with the view
  // from 50 to 150 over the full height, the first two are 50 wide and the other two have no
  // height and are skipped.
  const double strips[5][4] = {{0, 0, vl, ph}, {vr, 0, pw, ph}, {vl, 0, vr, vb}, {vl, vt, vr, ph},
                               {0, 0, pw, ph}};
  // Strips 0 to 3 when there are faces, otherwise the fifth rectangle alone.
  for (int i = behindFaces ? 0 : 4; i < (behindFaces ? 4 : 5); ++i) {
    const double* r = strips[i];
    // Strips thinner than a micrometre are rounding.
    if (!(r[2] - r[0] > 1e-3 && r[3] - r[1] > 1e-3)) continue;
    const double corners[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
    for (const auto& c : corners)
      fills.points.push_back(geometry.pictureToPaper(
          SbVec2f(static_cast<float>(c[0]), static_cast<float>(c[1]))));
    // An end is the index one past the polygon's last point, so it is taken after the points are
    // in; the next polygon begins there.
    fills.ends.push_back(static_cast<std::uint32_t>(fills.points.size()));
    fills.colors.push_back(color);
  }
}

// Finds the visible parts of the faces and leaves the filled depth raster behind, which the lines
// and points are tested against later. The raster takes its size from the projection, so that has
// to be built first.
void VectorPipeline::removeHiddenSurfaces() {
  raster = std::make_unique<VectorDepthRaster>(projection.rasterWidth, projection.rasterHeight);
  bool overpaint = capabilities & VectorCapabilities::OVERPAINT;
  {
    VectorSideNeighbours sides;
    VectorHiddenSurface::run(projection, *raster, overpaint, threads, visible, sides);
#if defined(__GLIBC__)
    // The pass's scratch, tens of megabytes made and freed on every thread,
    // is given back to the system: glibc would keep most of it, under what
    // the stages after it make.
    malloc_trim(0);
#endif
    // Needs the side neighbours the pass has just found. They live in this block only and are
    // freed before the transparent faces are added.
    if (overpaint) VectorUnderpaint::run(projection, sides, threads, visible);
  }
  // Runs once the raster holds the opaque faces' depths, which decide what of a transparent face
  // is seen. The statistics below are taken afterwards and so include what this adds.
  if (!transparent.empty()) transparent.addVisible(projection, *raster, threads, visible);
  statistics.wholeTriangles = visible.wholeTriangles;
  statistics.partialTriangles = visible.partialTriangles;
  statistics.hiddenTriangles = visible.hiddenTriangles;
  statistics.facePieces = visible.pieces.size();
}

namespace {

// Joins the visible parts of one stroke's segments into lines: a part that
// starts where the one before ended continues it. paper maps a segment and a
// parameter along it onto the paper.
template <class Paper>
void joinVisibleParts(const VectorProjection::Stroke& stroke,
                      const std::vector<VectorHiddenLine::Part>& parts, std::size_t& next,
                      const VectorStroke& style, const Paper& paper,
                      std::vector<VectorPrimitive>& lines) {
  // One past the stroke's last segment. The parts come in order of segment, and next is carried
  // from stroke to stroke, so the list is walked once for all of them.
  std::uint32_t end = stroke.firstSegment + stroke.segmentCount;
  std::size_t firstLine = lines.size();
  bool whole = true;
  std::size_t partCount = 0;
  bool continuing = false;
  std::uint32_t lastSegment = 0;
  for (; next < parts.size() && parts[next].segment < end; ++next) {
    const VectorHiddenLine::Part& part = parts[next];
    // Parts of segments before this stroke belong to none of its lines and are passed over.
    if (part.segment < stroke.firstSegment) continue;
    ++partCount;
    if (part.t0 != 0 || part.t1 != 1) whole = false;
    // The part before must have reached the end of its segment, this one must start at 0, and the
    // segments must be neighbours. Parts 4 (0 to 1), 5 (0 to 0.5) and 5 (0.7 to 1) make a line of
    // three points and then a new one of two. The comparisons are exact, so whole ends must be
    // exactly 0 and 1.
    if (continuing && part.t0 == 0 && part.segment == lastSegment + 1) {
      lines.back().points.push_back(paper(part.segment, part.t1));
    } else {
      VectorPrimitive line;
      line.kind = VectorPrimitive::STROKE;
      line.stroke = style;
      line.points = {paper(part.segment, part.t0), paper(part.segment, part.t1)};
      lines.push_back(std::move(line));
    }
    continuing = part.t1 == 1;
    lastSegment = part.segment;
  }
  // An open stroke is finished here, and so is a closed one of which nothing shows.
  if (!stroke.closed || lines.size() == firstLine) return;
  if (whole && partCount == stroke.segmentCount && lines.size() == firstLine + 1) {
    // Wholly visible: one closed line through the segments' starts.
    lines.back().points.pop_back();
    // The point just dropped was the end of the last segment, which is the first point again: a
    // closed square has gathered five points and keeps four. The flag now stands for the closing
    // side.
    lines.back().closed = true;
    return;
  }
  // The line that runs into the end of the last segment continues with the
  // one that starts at the first.
  const VectorHiddenLine::Part& first = parts[next - partCount];
  const VectorHiddenLine::Part& last = parts[next - 1];
  // There must be two lines at least, as a single one would be joined to itself. This is the case
  // of a closed outline hidden somewhere along its way but visible through its starting corner.
  if (lines.size() > firstLine + 1 && first.segment == stroke.firstSegment && first.t0 == 0 &&
      last.segment == end - 1 && last.t1 == 1) {
    std::vector<SbVec2f>& tail = lines.back().points;
    std::vector<SbVec2f>& head = lines[firstLine].points;
    // Leaves out the head's first point, which is the tail's last. The joined line takes the
    // head's place, and the emptied one at the back is removed.
    tail.insert(tail.end(), head.begin() + 1, head.end());
    head = std::move(tail);
    lines.pop_back();
  }
}

}  // namespace

// Turns the visible parts of strokes and points into primitives on paper, appended to above. The
// visible parts are kept until the end because the hidden ones are worked out from them.
void VectorPipeline::addVisibleLines() {
  std::vector<VectorHiddenLine::Part> parts;
  VectorHiddenLine::run(projection, *raster, threads, parts);
  statistics.visibleLineParts = parts.size();
  VectorStroke style;
  style.cap = page.lineCap;
  style.join = page.lineJoin;
  style.miterLimit = page.miterLimit;
  // Stroke widths and point sizes are multiples of this nominal width; a negative one counts as 0.
  float nominal = std::max(0.0f, geometry.nominalWidth);
  // Interpolates along the segment in raster coordinates, in double, and maps the result to paper.
  // At t = 0 it gives the segment's first end.
  auto onPaper = [&](std::uint32_t segment, float t) {
    const VectorProjection::Segment& s = projection.segments[segment];
    return paper(s.x[0] + t * (static_cast<double>(s.x[1]) - s.x[0]),
                 s.y[0] + t * (static_cast<double>(s.y[1]) - s.y[0]));
  };
  std::size_t next = 0;
  std::vector<VectorPrimitive> unshown;  // where the sides of faces seen from behind are in view
  for (const VectorProjection::Stroke& stroke : projection.strokes) {
    VectorStroke lineStyle = style;
    lineStyle.color = stroke.color;
    lineStyle.width = stroke.width * nominal;
    // A stroke marked hiddenOnly has its visible parts collected in a list that is emptied again
    // at once, so they are not drawn. Its hidden parts still come out in the dashed pass below.
    joinVisibleParts(stroke, parts, next, lineStyle, onPaper, stroke.hiddenOnly ? unshown : above);
    unshown.clear();
  }
  if (page.plot.hiddenDashed) {
    // What the faces hide, dashed, over them.
    std::vector<VectorHiddenLine::Part> hidden;
    // What the visible parts leave of each segment. The list gets a cursor of its own, as the
    // strokes are walked a second time from the first.
    VectorHiddenLine::hiddenParts(parts, projection.segments.size(), hidden);
    std::size_t nextHidden = 0;
    for (const VectorProjection::Stroke& stroke : projection.strokes) {
      VectorStroke dashed = style;
      dashed.color = stroke.color;
      dashed.width = stroke.width * nominal;
      dashed.dash = page.plot.dashLength;
      dashed.gap = page.plot.gapLength;
      joinVisibleParts(stroke, hidden, nextHidden, dashed, onPaper, above);
    }
  }
  for (const VectorProjection::Point& point : projection.points) {
    if (!VectorHiddenLine::pointVisible(projection, *raster, point)) continue;
    VectorPrimitive dot;
    dot.kind = VectorPrimitive::STROKE;
    dot.stroke = style;
    dot.stroke.cap = VectorLineCap::Round;
    dot.stroke.color = point.color;
    dot.stroke.width = point.size * nominal;
    SbVec2f at = paper(point.x, point.y);
    // The same point twice, a line without length: the round cap alone makes the dot, as wide as
    // the point's size. That is why the page's own cap is overridden for it.
    dot.points = {at, at};
    above.push_back(std::move(dot));
  }
}

// Appends the visible pieces to the fills, in their order and in paper coordinates. A piece with
// count 0 is a whole triangle and takes its corners from the projection; the others have theirs in
// visible.corners.
void VectorPipeline::addVisibleFaces() {
  std::size_t corners = 0;
  for (const VectorVisibleFaces::Piece& piece : visible.pieces) corners += piece.count == 0 ? 3 : piece.count;
  // Counted on top of what is there, since background strips may already be in the fills.
  fills.points.reserve(fills.points.size() + corners);
  fills.ends.reserve(fills.ends.size() + visible.pieces.size());
  fills.colors.reserve(fills.colors.size() + visible.pieces.size());
  for (const VectorVisibleFaces::Piece& piece : visible.pieces) {
    if (piece.count == 0) {
      const VectorProjection::Triangle& t = projection.triangles[piece.triangle];
      for (int i = 0; i < 3; ++i) fills.points.push_back(paper(t.x[i], t.y[i]));
    } else {
      for (std::uint32_t i = piece.first; i < piece.first + piece.count; ++i)
        fills.points.push_back(paper(visible.corners[i].x, visible.corners[i].y));
    }
    fills.ends.push_back(static_cast<std::uint32_t>(fills.points.size()));
    fills.colors.push_back(projection.colors[piece.triangle]);
  }
  if (transparent.empty()) return;
  // The alphas run parallel to the fills, so polygons from before the pieces are filled up as
  // opaque: with 7 fills of which 5 are pieces, the first 2 get 1. Without transparent faces the
  // list is left alone.
  fills.alphas.assign(fills.size() - visible.pieces.size(), 1.0f);
  for (const VectorVisibleFaces::Piece& piece : visible.pieces)
    fills.alphas.push_back(transparent.alphaOf(piece.triangle));
}

// Has to follow addVisibleLines and addVisibleFaces, which read these lists and the raster; no
// stage after it does.
void VectorPipeline::releaseProjection() {
  // Swapped with empty lists, which give the memory back (clearing keeps
  // it); the sizes of the raster stay, paper() maps by them.
  auto release = [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); };
  release(projection.triangles);
  release(projection.colors);
  release(projection.segments);
  release(projection.strokes);
  release(projection.points);
  raster.reset();
  release(visible.pieces);
  release(visible.corners);
  transparent = VectorTransparentFaces();
}

void VectorPipeline::addBorder() {
  // Written this way round, the test also turns away a width that is not a number.
  if (!(page.borderWidth > 0)) return;
  float width = page.borderWidth * std::max(0.0f, geometry.nominalWidth);
  // At such a width the inset rectangle below would collapse or turn inside out: in an area 80
  // high, a width of 80 puts its bottom and its top both at 40.
  if (width > 0 && (width >= geometry.areaWidth || width >= geometry.areaHeight)) {
    // A border as wide as the area covers all of it.
    above.push_back(areaFill(geometry, page.borderColor));
    return;
  }
  // The line runs half its width inside the area, so its outer edge falls on the area's edge: a
  // border of 2 mm has its middle 1 mm in.
  float half = width / 2;
  VectorPrimitive line;
  line.kind = VectorPrimitive::STROKE;
  line.closed = true;
  line.points = rectangle(geometry.areaLeft + half, geometry.areaBottom + half,
                          geometry.areaRight() - half, geometry.areaTop() - half);
  line.stroke.color = page.borderColor;
  line.stroke.width = width;
  line.stroke.cap = page.lineCap;
  line.stroke.join = page.lineJoin;
  line.stroke.miterLimit = page.miterLimit;
  above.push_back(std::move(line));
}

void VectorPipeline::choosePens() {
  VectorPenChoice choice(page.pens, page.colorPriority, writer.getPenCount());
  choice.choose(below, fills, above);
  // A copy, because the choice and its palette end with this function. It also lets boundWidths
  // change the pens without touching the page's table.
  pens = choice.pens();
  // Hidden lines in a pen of the table's own, when one is asked for.
  const int hiddenPen = page.plot.hiddenPen;
  // A number of 0 or beyond the pens in use leaves the hidden lines with the pens they were given.
  // They are told from the visible ones by their dash, so this depends on a dash length above 0.
  if (hiddenPen > 0 && !page.pens.empty() && hiddenPen <= static_cast<int>(pens.size()))
    for (VectorPrimitive& line : above)
      if (line.kind == VectorPrimitive::STROKE && line.stroke.dash > 0) {
        line.stroke.pen = hiddenPen;
        line.stroke.color = pens[hiddenPen - 1].color;
        line.stroke.width = pens[hiddenPen - 1].width;
      }
}

void VectorPipeline::boundWidths() {
  const float widest = static_cast<float>(page.widestLine());
  // A width that is no number is drawn as the thinnest line.
  auto bound = [widest](float& width) {
    // The negated comparison catches NaN along with all that is too wide: infinity becomes widest,
    // NaN becomes 0.
    if (!(width <= widest)) width = std::isnan(width) ? 0 : widest;
  };
  for (std::vector<VectorPrimitive>* primitives : {&below, &above})
    for (VectorPrimitive& primitive : *primitives)
      if (primitive.kind == VectorPrimitive::STROKE) bound(primitive.stroke.width);
  // The pen list is bounded like the strokes, so a pen's width and that of the lines drawn with it
  // still agree.
  for (VectorPen& pen : pens) bound(pen.width);
}

// Kept from writers that paint over, where the order of drawing decides what ends up on top. The
// pens must be chosen by now, as the plan is made in passes by pen.
void VectorPipeline::planPlot() {
  if (!page.plot.plotPaths || (capabilities & VectorCapabilities::OVERPAINT)) return;
  // Ends within a hundredth of a millimetre meet: less than half a plotter unit.
  VectorPlotPaths::join(above, 0.01);
  // After the joining, so that the travel is planned over the joined lines rather than their
  // separate parts.
  passes = VectorTravelOrder::plan(fills, above);
}

// Sends the page in painting order. A primitive goes through up to three steps: send splits
// dashes, sendStyled breaks down ends and joins, and sendOne makes the writer's call. Dashes come
// first because each dash is a line with ends of its own, which may need breaking down in turn.
void VectorPipeline::emit() {
  bool nativeClosed = capabilities & VectorCapabilities::CLOSED_STROKE;
  auto sendOne = [&](const VectorPrimitive& primitive) {
    if (primitive.points.empty()) return;
    if (primitive.kind == VectorPrimitive::FILL) {
      writer.fillPolygon(primitive.points, primitive.fillColor, primitive.fillPen);
    } else if (primitive.closed && !nativeClosed && primitive.points.size() > 2) {
      std::vector<SbVec2f> points = primitive.points;
      points.push_back(primitive.points[0]);
      // Repeating the second point as well as the first makes the line turn through the starting
      // corner, which gets a join there instead of two ends: A B C is sent as A B C A B.
      points.push_back(primitive.points[1]);
      writer.strokePolyline(points, false, primitive.stroke);
    } else {
      writer.strokePolyline(primitive.points, primitive.closed, primitive.stroke);
    }
  };
  std::vector<VectorPrimitive> brokenDown;
  auto sendStyled = [&](const VectorPrimitive& primitive) {
    // Most work is saved when the writer can say the style itself: the primitive then goes on
    // unchanged.
    if (!VectorStrokeGeometry::needed(primitive, capabilities)) {
      sendOne(primitive);
      return;
    }
    // Ends or joins the writer cannot say, as geometry.
    brokenDown.clear();
    VectorStrokeGeometry::breakDown(primitive, capabilities, brokenDown);
    for (const VectorPrimitive& piece : brokenDown) sendOne(piece);
  };
  std::vector<VectorPrimitive> dashes;
  auto send = [&](const std::vector<VectorPrimitive>& primitives) {
    for (const VectorPrimitive& primitive : primitives) {
      // Fills, solid lines and lines for a writer with dashes of its own go on whole.
      if (primitive.kind == VectorPrimitive::FILL || !(primitive.stroke.dash > 0) ||
          (capabilities & VectorCapabilities::DASHED_STROKE)) {
        sendStyled(primitive);
        continue;
      }
      // Dashes the writer cannot say, as lines of their own.
      VectorDashes::split(primitive, dashes);
      for (const VectorPrimitive& dash : dashes) sendStyled(dash);
    }
  };
  writer.beginDocument(geometry);
  // The pens go out before anything is drawn, as the pen numbers in the calls that follow refer to
  // this list.
  writer.beginPage(geometry, pens);
  send(below);
  // The faces lie between what is below and what is above them. An empty batch is not sent.
  if (fills.size() > 0) writer.fillPolygons(fills);
  send(above);
  // There are passes only when planPlot made them. Within a pass the fills go before the lines.
  for (const VectorTravelOrder::PenPass& pass : passes) {
    if (pass.fills.size() > 0) writer.fillPolygons(pass.fills);
    send(pass.lines);
  }
  writer.endPage();
  writer.endDocument();
}

// Tests of line ends and joins drawn as geometry for writers that cannot say them.
#include "vectorize/VectorCapabilities.h"
#include "vectorize/VectorStrokeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace VectorCapabilities;

// What PostScript says itself.
const unsigned postscript = FILL_POLYGON | STROKE_WIDTH | CLOSED_STROKE | CAP_BUTT | CAP_SQUARE |
                            CAP_ROUND | JOIN_MITER_BEVEL | JOIN_ROUND | MITER_LIMIT | OVERPAINT;
// A writer that names no end and no join (CGM before version 3).
const unsigned plain = FILL_POLYGON | OVERPAINT;

VectorPrimitive stroke(std::vector<SbVec2f> points, VectorLineCap cap, VectorLineJoin join,
                       float width = 2, float miterLimit = 10) {
  VectorPrimitive line;
  line.kind = VectorPrimitive::STROKE;
  line.points = std::move(points);
  line.stroke.color = SbColor(0.2f, 0.4f, 0.6f);
  line.stroke.width = width;
  line.stroke.cap = cap;
  line.stroke.join = join;
  line.stroke.miterLimit = miterLimit;
  line.stroke.pen = 3;
  return line;
}

std::vector<VectorPrimitive> of(const std::vector<VectorPrimitive>& all, VectorPrimitive::Kind kind) {
  std::vector<VectorPrimitive> result;
  for (const VectorPrimitive& p : all)
    if (p.kind == kind) result.push_back(p);
  return result;
}

double farthest(const VectorPrimitive& fill, const SbVec2f& from) {
  double most = 0;
  for (const SbVec2f& p : fill.points)
    most = std::max(most, std::hypot(static_cast<double>(p[0]) - from[0], static_cast<double>(p[1]) - from[1]));
  return most;
}

TEST(StrokeGeometry, WhatTheWriterSaysGoesAsItIs) {
  VectorPrimitive line = stroke({{0, 0}, {10, 0}, {10, 10}}, VectorLineCap::Round, VectorLineJoin::Round);
  EXPECT_FALSE(VectorStrokeGeometry::needed(line, postscript));
  // The thinnest line has no shape to add.
  VectorPrimitive thin = stroke({{0, 0}, {10, 0}, {10, 10}}, VectorLineCap::Triangular,
                                VectorLineJoin::Triangular, 0);
  EXPECT_FALSE(VectorStrokeGeometry::needed(thin, postscript));
  // A closed line has no ends.
  VectorPrimitive ring = stroke({{0, 0}, {10, 0}, {10, 10}}, VectorLineCap::Triangular,
                                VectorLineJoin::MiterBevel);
  ring.closed = true;
  EXPECT_FALSE(VectorStrokeGeometry::needed(ring, postscript));
}

TEST(StrokeGeometry, EndsAreButtLinesWithTheirShapeAdded) {
  struct Case {
    VectorLineCap cap;
    std::size_t corners;  // of each end's polygon
    double reach;         // how far beyond the end point it goes
  } cases[] = {{VectorLineCap::Triangular, 3, 1}, {VectorLineCap::Square, 4, std::sqrt(2.0)},
               {VectorLineCap::Round, 17, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cap));
    std::vector<VectorPrimitive> out;
    VectorStrokeGeometry::breakDown(stroke({{0, 0}, {10, 0}}, c.cap, VectorLineJoin::Round), plain, out);
    std::vector<VectorPrimitive> lines = of(out, VectorPrimitive::STROKE), fills = of(out, VectorPrimitive::FILL);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stroke.cap, VectorLineCap::Butt);
    ASSERT_EQ(fills.size(), 2u);
    for (const VectorPrimitive& f : fills) {
      EXPECT_EQ(f.points.size(), c.corners);
      EXPECT_EQ(f.fillColor, SbColor(0.2f, 0.4f, 0.6f));
      EXPECT_EQ(f.fillPen, 3);
    }
    EXPECT_NEAR(farthest(fills[0], SbVec2f(0, 0)), c.reach, 1e-5);
    EXPECT_NEAR(farthest(fills[1], SbVec2f(10, 0)), c.reach, 1e-5);
    // Beyond the ends, not over the line.
    for (const SbVec2f& p : fills[0].points) EXPECT_LE(p[0], 1e-5);
    for (const SbVec2f& p : fills[1].points) EXPECT_GE(p[0], 10 - 1e-5);
  }
}

TEST(StrokeGeometry, NoJoinsAreSeparateSegmentsWithTheLinesEnds) {
  std::vector<VectorPrimitive> out;
  VectorStrokeGeometry::breakDown(
      stroke({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, VectorLineCap::Square, VectorLineJoin::None),
      postscript, out);
  ASSERT_EQ(out.size(), 3u);
  for (const VectorPrimitive& p : out) {
    EXPECT_EQ(p.kind, VectorPrimitive::STROKE);
    EXPECT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.stroke.cap, VectorLineCap::Square);  // native, kept
  }
  EXPECT_EQ(out[1].points[0], SbVec2f(10, 0));
  EXPECT_EQ(out[1].points[1], SbVec2f(10, 10));
}

TEST(StrokeGeometry, CornersGetTheirShapeOnTheOuterSide) {
  // A right angle at (10, 0), turning left: the outer side is below and right.
  struct Case {
    VectorLineJoin join;
    float limit;
    double reach;  // from the corner
  } cases[] = {
      {VectorLineJoin::Triangular, 10, 1},             // tip half the width out
      {VectorLineJoin::Miter, 10, std::sqrt(2.0)},     // the full miter
      // Cut square 1.2 x half from the corner along the diagonal, where the
      // outer edges have run on 1.2 sqrt 2 - 1 past the corner's sides.
      {VectorLineJoin::Miter, 1.2f, std::hypot(1.0, 1.2 * std::sqrt(2.0) - 1)},
      {VectorLineJoin::MiterBevel, 1.2f, 1},           // beveled past the limit
      {VectorLineJoin::Round, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.join));
    SCOPED_TRACE(c.limit);
    std::vector<VectorPrimitive> out;
    VectorStrokeGeometry::breakDown(
        stroke({{0, 0}, {10, 0}, {10, 10}}, VectorLineCap::Butt, c.join, 2, c.limit), plain, out);
    std::vector<VectorPrimitive> lines = of(out, VectorPrimitive::STROKE), fills = of(out, VectorPrimitive::FILL);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(farthest(fills[0], SbVec2f(10, 0)), c.reach, 1e-4);
    for (const SbVec2f& p : fills[0].points) {
      EXPECT_GE(p[0], 10 - 1e-5);
      EXPECT_LE(p[1], 1e-5);
    }
  }
}

TEST(StrokeGeometry, AClosedLineJoinsEveryCorner) {
  VectorPrimitive square = stroke({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, VectorLineCap::Triangular,
                                  VectorLineJoin::Triangular);
  square.closed = true;
  std::vector<VectorPrimitive> out;
  VectorStrokeGeometry::breakDown(square, postscript, out);
  EXPECT_EQ(of(out, VectorPrimitive::STROKE).size(), 4u);
  EXPECT_EQ(of(out, VectorPrimitive::FILL).size(), 4u);  // one per corner, no ends
}

TEST(StrokeGeometry, ADotTakesTheEndShapeOnBothSides) {
  std::vector<VectorPrimitive> out;
  VectorStrokeGeometry::breakDown(stroke({{5, 5}, {5, 5}}, VectorLineCap::Round, VectorLineJoin::Round),
                                  plain, out);
  ASSERT_EQ(out.size(), 2u);
  for (const VectorPrimitive& half : out) {
    EXPECT_EQ(half.kind, VectorPrimitive::FILL);
    EXPECT_NEAR(farthest(half, SbVec2f(5, 5)), 1, 1e-5);
  }
}

}  // namespace

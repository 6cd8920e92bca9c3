// VectorTravelOrder: a plotter's page as one pass per pen, each pass's fills and lines ordered to cut pen-up travel.
#pragma once

#include "scene/SbVec2f.h"
#include "vectorize/VectorFillBatch.h"
#include "vectorize/VectorPrimitive.h"

#include <cstdint>
#include <vector>

// Greedy nearest neighbour: from where the pen stands, the next path is the
// one with an end nearest to it, drawn from that end (an open line may be
// drawn backwards, a closed one and a fill start at their first point).
// Ends are found in a k-d tree that forgets the ends drawn, so a page of n
// paths takes about n log n.
class VectorTravelOrder {
public:
  struct Path {
    SbVec2f start, end;
    bool reversible;
  };
  // Fills order, and reversed[k] whether paths[order[k]] is drawn from its
  // end; at: where the pen stands, then where it ends.
  static void order(const std::vector<Path>& paths, SbVec2f& at, std::vector<std::uint32_t>& order,
                    std::vector<bool>& reversed);

  // One pen's share of a page: its fills, then its lines.
  struct PenPass {
    int pen = 0;
    VectorFillBatch fills;
    std::vector<VectorPrimitive> lines;
  };
  // The page's fills and lines as passes in pen order (a fill's pen from
  // fills.pens, 0 when it has none), each pass's fills and then its lines in
  // travel order from where the pass before left the pen, starting at the
  // paper's origin. Lines that go backwards have their points reversed.
  static std::vector<PenPass> plan(VectorFillBatch& fills, std::vector<VectorPrimitive>& lines);
};

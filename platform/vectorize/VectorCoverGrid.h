// VectorCoverGrid: tiles of the raster that the faces seen at its pixel centres cover without a gap, and how far those faces reach in depth.
#pragma once

#include "vectorize/VectorDepthRaster.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorSideNeighbours.h"

#include <cstdint>
#include <vector>

// A quick proof that a face is hidden everywhere, between pixel centres
// too, without cutting it. The faces seen (nearest at some centre) meet along
// sides; a side is open unless it is shared with another seen face that lies
// beyond it (not folded back over it). Where no open side passes, the seen
// faces cover the plane without a gap: walking from a covered point, one
// leaves a face only across a shared side, into its neighbour. So a face
// whose box meets no tile that an open side passes, with a covered pixel
// centre in that box, lies under seen faces at every point; when all the
// seen faces that reach those tiles are nearer than its nearest corner, it
// is hidden. A face the grid cannot prove hidden is cut as before.
class VectorCoverGrid {
public:
  // seen: the faces nearest at some centre of the raster (filled);
  // neighbours: their shared sides.
  VectorCoverGrid(const VectorProjection& projection, const VectorDepthRaster& raster,
                  const std::vector<bool>& seen, const VectorSideNeighbours& neighbours);

  // Whether the seen faces lie in front of every point of the triangle,
  // nearer than its nearest corner by more than tolerance.
  bool hides(const VectorProjection::Triangle& triangle, double tolerance) const;

private:
  static constexpr int tileSize = 2;  // pixels on a side
  struct Tile {
    float farthest;      // of the seen faces whose box reaches the tile
    bool open = false;   // an open side's box reaches it
    bool filled = false;  // a pixel centre in it has a nearest face
  };
  // The tiles a box of raster points reaches, clipped to the grid; false
  // when it reaches beyond the grid.
  bool tilesOf(double x0, double y0, double x1, double y1, int& tx0, int& ty0, int& tx1,
               int& ty1) const;

  int columns = 0, rows = 0;
  std::vector<Tile> tiles;
};

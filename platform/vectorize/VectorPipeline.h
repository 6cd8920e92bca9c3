// VectorPipeline: the stages shared by every format, from the scene's primitives to the writer's calls.
#pragma once

#include "vectorize/VectorPageGeometry.h"
#include "vectorize/VectorPrimitive.h"

#include <vector>

class SoVectorizeAction;
class VectorWriter;

// run() makes one page:
//   1. the page geometry from the action's settings;
//   2. the background: the drawing area filled in the background colour, when on;
//   3. the scene's primitives after colour translation. The scene's shapes are
//      not drawn yet, so this list is empty for now; projection and hidden-
//      surface removal will come before this stage;
//   4. the border on top: a rectangle whose ink lies inside the drawing area,
//      border width x nominal width wide (border width 0 or less draws none,
//      nominal width 0 the thinnest line the device draws);
//   5. pens, when the pen table is not empty: every line takes the pen
//      nearest by colour (colour priority on) or by width (off) with that
//      pen's colour and width, every fill the pen nearest by colour;
//   6. emit: the writer gets the primitives in painting order; a closed line
//      goes to a writer without CLOSED_STROKE as an open one that runs once
//      more over its first segment, so its start corner is joined too.
// The stages are public for tests of each one.
class VectorPipeline {
public:
  static VectorPageGeometry pageGeometry(const SoVectorizeAction& action);
  static void addBackground(const VectorPageGeometry& page, const SoVectorizeAction& action,
                            std::vector<VectorPrimitive>& primitives);
  static void addBorder(const VectorPageGeometry& page, const SoVectorizeAction& action,
                        std::vector<VectorPrimitive>& primitives);
  // method: 0 swaps pure black and pure white, 1 keeps every colour, 2 inverts every colour.
  static void translateColors(std::vector<VectorPrimitive>& primitives, int method);
  static void assignPens(std::vector<VectorPrimitive>& primitives,
                         const std::vector<VectorPen>& pens, int colorPriority);
  static void emit(const VectorPageGeometry& page, const std::vector<VectorPrimitive>& primitives,
                   VectorWriter& writer);

  static void run(const SoVectorizeAction& action,
                  const std::vector<VectorPrimitive>& scenePrimitives, VectorWriter& writer);
};

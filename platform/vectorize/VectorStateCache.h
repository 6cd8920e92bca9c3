// VectorStateCache: the drawing state a writer last sent, so that no writer sends a state twice.
#pragma once

#include "scene/SbColor.h"
#include "vectorize/VectorStyle.h"

#include <optional>

// Each change... call records the value and returns true when it differs from
// the one last sent (or none was sent yet): the writer then sends it. A
// format with one current colour uses changeColor; one with separate line
// and fill colours uses changeLineColor and changeFillColor. Values are
// compared as the writer will encode them, so a writer passes quantised values
// where its format quantises.
class VectorStateCache {
public:
  // Forgets everything sent, for a new page or after a state reset.
  void reset();

  bool changeColor(const SbColor& color);
  bool changeLineColor(const SbColor& color);
  bool changeFillColor(const SbColor& color);
  bool changeLineColorIndex(int index);
  bool changeFillColorIndex(int index);
  bool changeWidth(double width);
  bool changeCap(VectorLineCap cap);
  bool changeJoin(VectorLineJoin join);
  bool changeMiterLimit(double limit);
  bool changePen(int pen);

private:
  template <class T>
  static bool change(std::optional<T>& slot, const T& value) {
    if (slot && *slot == value) return false;
    slot = value;
    return true;
  }

  std::optional<SbColor> color, lineColor, fillColor;
  std::optional<int> lineColorIndex, fillColorIndex;
  std::optional<double> width, miterLimit;
  std::optional<VectorLineCap> cap;
  std::optional<VectorLineJoin> join;
  std::optional<int> pen;
};

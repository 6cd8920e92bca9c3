// SoDrawStyleElement: the traversal state's draw style, line width and point size.
#pragma once

#include "scene/SoDrawStyle.h"
#include "scene/SoStateElement.h"

class SoState;

class SoDrawStyleElement : public SoStateElement {
public:
  SoDrawStyleElement(SoDrawStyle::Style style, float lineWidth, float pointSize)
      : style(style), lineWidth(lineWidth), pointSize(pointSize) {}

  // FILLED with default width and size before any draw style node.
  static const SoDrawStyleElement& get(const SoState* state);
  static void set(SoState* state, SoDrawStyle::Style style, float lineWidth, float pointSize);

  const SoDrawStyle::Style style;
  const float lineWidth;
  const float pointSize;

private:
  static int slot();
};

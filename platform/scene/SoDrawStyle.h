// SoDrawStyle: a node that says how the shapes after it are drawn: filled, as lines or as points, and how wide.
#pragma once

#include "scene/SoNode.h"

// FILLED draws faces as faces. LINES draws each face as the closed polyline
// of its sides, POINTS draws the corners of faces and lines. Line sets stay
// lines with FILLED, point sets stay points with every style. lineWidth and
// pointSize are in the scene's width units; 0 is the default width or size.
class SoDrawStyle : public SoNode {
public:
  enum Style { FILLED, LINES, POINTS };

  SoDrawStyle() = default;

  Style style = FILLED;
  float lineWidth = 0;
  float pointSize = 0;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoDrawStyle() override;
};

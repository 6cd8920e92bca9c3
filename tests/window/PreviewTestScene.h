// PreviewTestScene: the small scene and page the preview tests draw, a monitor set up to print it.
#pragma once

#include <memory>
#include <string>

#include "monitor/PoPrintMonitor.h"
#include "scene/SoSeparator.h"
#include "support/DialogDriver.h"

// Overlapping unlit squares in red, green and blue at different depths, a
// yellow triangle through two of them, and a black line in front: hidden
// surfaces, several colours for pens and palettes, and a line, all turned
// by 7 degrees about the view direction. Its camera
// fills a drawing area of 100 x 80 mm at 10, 10 (a sheet of 120 x 100 mm)
// with a border 4 nominal widths wide.
class PreviewTestScene {
public:
  PreviewTestScene();
  ~PreviewTestScene();
  PreviewTestScene(const PreviewTestScene&) = delete;
  PreviewTestScene& operator=(const PreviewTestScene&) = delete;

  SoSeparator* getRoot() const { return root; }
  // The monitor applied to the scene, writing into file, with the page set
  // through its dialog as above (presentation flat, shown).
  static DialogDriver setUp(PoPrintMonitor& monitor, SoSeparator* root, const std::string& file);

private:
  SoSeparator* root;
};

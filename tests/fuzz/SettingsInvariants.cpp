// settingsProblems: the invariants of an action's settings, read back through its getters.
#include "fuzz/SettingsInvariants.h"

#include <cmath>
#include <vector>

#include "vectorize/SoVectorizeAction.h"

namespace {

// Reads an action's settings through its getters and checks each against its bounds. The checks
// append to one string and never stop at a bad value, so a single call reports every problem in
// the order of the checks. The names passed in become part of the text, and the random-edit tests
// search it for pieces such as "pen width", so a reworded name has to be changed there too.
class Problems {
public:
  void finite(const char* name, float value) {
    if (!std::isfinite(value)) add(name, value);
  }
  void within(const char* name, float value, float min, float max) {
    // Negated so that a NaN is reported: every comparison with it is false, and value < min ||
    // value > max would let it pass.
    if (!(value >= min && value <= max)) add(name, value);
  }
  void color(const char* name, const SbColor& color) {
    for (int k = 0; k < 3; ++k) within(name, color[k], 0, 1);
  }
  void whole(const char* name, int value, int min, int max) {
    if (value < min || value > max) add(name, static_cast<float>(value));
  }
  const std::string& text() const { return lines; }

private:
  void add(const char* name, float value) {
    lines += std::string(name) + " is " + std::to_string(value) + "\n";
  }
  std::string lines;
};

}  // namespace

std::string settingsProblems(const SoVectorizeAction& action) {
  Problems p;
  const SbVec2f size = action.getDrawingDimensions(), start = action.getStartPosition();
  p.finite("the drawing width", size[0]);
  p.finite("the drawing height", size[1]);
  p.finite("the start x", start[0]);
  p.finite("the start y", start[1]);

  float borderWidth = 0;
  SbColor border, background;
  action.getBorder(&borderWidth, &border);
  p.finite("the border width", borderWidth);
  p.color("the border colour", border);
  // The call returns the flag and also fills in the colour, so it has to come before the colour's
  // check.
  p.whole("the background flag", action.getBackgroundColor(&background), 0, 1);
  p.color("the background colour", background);

  // The slider's ends in inches come back a float's rounding away from 10 mm.
  p.within("the nominal width", action.getNominalWidth(), 0, 10.00001f);
  p.within("the miter limit", action.getMiterLimit(), 0, 20);

  p.whole("the orientation", static_cast<int>(action.getOrientation()), 0, 1);
  p.whole("the colour translation", static_cast<int>(action.getColorTranslationMethod()), 0, 2);
  p.whole("the line end", static_cast<int>(action.getLineEndStyle()), 0, 3);
  p.whole("the line joins", static_cast<int>(action.getLineJoinsStyle()), 0, 4);
  p.whole("the colour priority", action.getColorPriority(), 0, 1);

  const int pens = action.getPenNum();
  p.whole("the pen count", pens, 0, 256);
  // The count sizes the arrays that getPenDescription fills, so one outside the range is only
  // reported above and never used here.
  if (pens > 0 && pens <= 256) {
    std::vector<SbColor> colors(pens);
    std::vector<float> widths(pens);
    action.getPenDescription(colors.data(), widths.data());
    for (int i = 0; i < pens; ++i) {
      p.finite("a pen width", widths[i]);
      p.color("a pen colour", colors[i]);
    }
  }
  return p.text();
}

// SettingsPrinter: the action's page, line and pen settings, then the output's.
#include "SettingsPrinter.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "NumberText.h"
#include "PrintSession.h"
#include "ShownText.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

namespace {

// Collects the drawing's settings as an ordered list of name and value texts and writes one line
// for each. The print method reads the session's action first: page, border, background, lines and
// pens. It then adds the output's file name and passes the list to the session for the output's
// settings before it writes anything. The helpers here turn lengths, colours and enumeration
// values into text. The order of the add calls is the order of the printed lines.
const SoVectorizeAction::DimensionUnit MM = SoVectorizeAction::UNIT_MILLIMETER;

std::string millimetres(float value) { return NumberText::format(value) + " mm"; }

// The three components, separated by spaces, in the order the colour stores them.
std::string colorText(const SbColor& color) {
  return NumberText::format(color[0]) + " " + NumberText::format(color[1]) + " " +
         NumberText::format(color[2]);
}

// The name of an enumeration value, or the number itself beyond the names.
std::string nameOf(int value, std::span<const char* const> names) {
  // The cast keeps the comparison between signed numbers. A negative value also falls through to
  // its digits instead of indexing the table.
  if (value >= 0 && value < static_cast<int>(names.size())) return names[value];
  return std::to_string(value);
}

// These tables are indexed by the enumeration's value, so their order has to follow the
// enumeration's. With two names here, 1 prints "landscape" and 2 prints "2".
const char* const orientations[] = {"portrait", "landscape"};
const char* const colorTranslations[] = {"reverse only black&white", "as is", "reverse"};
const char* const lineEnds[] = {"butt", "square", "triangular", "round"};
const char* const lineJoins[] = {"none", "mitered", "mitered beveled", "triangular", "rounded"};

}  // namespace

void SettingsPrinter::print(PrintSession& session, std::ostream& out) {
  const SoVectorizeAction& action = session.getAction();
  PrintSession::Settings settings;
  auto add = [&](std::string name, std::string value) {
    settings.emplace_back(std::move(name), std::move(value));
  };

  SbVec2f size = action.getDrawingDimensions(MM);
  SbVec2f start = action.getStartPosition(MM);
  add("drawing width", millimetres(size[0]));
  add("drawing height", millimetres(size[1]));
  add("start x", millimetres(start[0]));
  add("start y", millimetres(start[1]));
  add("orientation", nameOf(action.getOrientation(), orientations));

  float borderWidth = 0;
  SbColor borderColor;
  action.getBorder(&borderWidth, &borderColor);
  add("border width", NumberText::format(borderWidth));
  add("border color", colorText(borderColor));

  SbColor backgroundColor;
  // The call returns the on/off flag and fills the colour through its pointer. The colour is
  // printed even when the background is off.
  int backgroundOn = action.getBackgroundColor(&backgroundColor);
  add("background", backgroundOn ? "on" : "off");
  add("background color", colorText(backgroundColor));

  add("nominal width", millimetres(action.getNominalWidth(MM)));
  add("color translation", nameOf(action.getColorTranslationMethod(), colorTranslations));
  add("line end", nameOf(action.getLineEndStyle(), lineEnds));
  add("line joins", nameOf(action.getLineJoinsStyle(), lineJoins));
  add("miter limit", NumberText::format(action.getMiterLimit()));

  int pens = action.getPenNum();
  add("pen count", std::to_string(pens));
  // With no pens there is nothing to describe, and the list goes straight on to the colour
  // priority.
  if (pens > 0) {
    std::vector<SbColor> colors(pens);
    std::vector<float> widths(pens);
    // The action fills both arrays through bare pointers, so they are sized to the pen count
    // first.
    action.getPenDescription(colors.data(), widths.data(), MM);
    for (int i = 0; i < pens; ++i) {
      std::string pen = "pen " + std::to_string(i + 1);
      add(pen + " color", colorText(colors[i]));
      add(pen + " width", millimetres(widths[i]));
    }
  }
  add("color priority", action.getColorPriority() ? "on" : "off");

  // The output learns its file name when Accept opens it.
  const char* fileName = session.getOutput().getFileName();
  // A null pointer is tested before the name is read, and an empty name counts as not opened too.
  add("output file name", fileName && *fileName ? ShownText::oneLine(fileName) : "(not opened)");
  session.addOutputSettings(settings);

  for (const auto& [name, value] : settings) out << name << " = " << value << '\n';
}

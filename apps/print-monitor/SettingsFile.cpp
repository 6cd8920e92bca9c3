// SettingsFile: the walk over the monitor's window into lines, and the lines back into steps.
#include "SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "BatchError.h"
#include "ElementFinder.h"
#include "NumberText.h"
#include "PictureOutput.h"
#include "SceneSource.h"
#include "ShownText.h"
#include "monitor/PoPrintMonitor.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"

namespace {

// The value as --set takes it back; false for what is no setting.
bool valueOf(const PoXtElementData& element, std::string& value) {
  switch (element.getKind()) {
    case PoXtElementData::EDIT_TEXT:
      // The field is recognised by its ID, so the test does not depend on its label.
      if (element.getID() == PoPrintMonitor::FILENAME_ID) return false;
      value = static_cast<const PoXtEditTextData&>(element).getString();
      return true;
    case PoXtElementData::CHOICE_BUTTON: {
      const auto& choice = static_cast<const PoXtChoiceButtonData&>(element);
      const char* selected = choice.getItem(choice.getSelectedItem());
      // With no selected entry there is nothing to name, so the choice gets no line instead of an
      // empty value.
      if (!selected) return false;
      value = selected;
      return true;
    }
    case PoXtElementData::TOGGLE_BUTTON:
      value = static_cast<const PoXtToggleButtonData&>(element).getCurrentText();
      return true;
    case PoXtElementData::REAL_SLIDER:
      value = NumberText::format(static_cast<const PoXtRealSliderData&>(element).getValue());
      return true;
    case PoXtElementData::INT_SLIDER:
      value = std::to_string(static_cast<const PoXtIntSliderData&>(element).getValue());
      return true;
    case PoXtElementData::TRIGGER_BUTTON:
    case PoXtElementData::FOLD_TOGGLE: return false;
  }
  return false;
}

}  // namespace

std::string SettingsFile::text(ElementFinder& finder) {
  std::string lines;
  // No window callback is passed, since the lines carry no headings.
  finder.walk(nullptr, [&](const ElementPlace& place, const PoXtElementData& element) {
    std::string value;
    // The walk can report other windows too; their elements are dropped before a value is read
    // from them.
    if (place.dialog != finder.getMonitorDialog() || !valueOf(element, value)) return;
    // One line each: a value on several lines would not read back.
    lines += (place.column.empty() ? "" : place.column + "/") + place.name + "=" +
             ShownText::oneLine(value) + "\n";
  });
  return lines;
}

void SettingsFile::save(ElementFinder& finder, const std::string& file, const SceneSource& scene) {
  // The text is complete before the output is opened, so an exception during the walk leaves an
  // existing file untouched.
  std::string lines = text(finder);
  PictureOutput output;
  // This must come before openOutputFile, so that a settings path naming the model, or a file it
  // reads, is already known as one to keep.
  scene.keepModelFrom(output);
  if (output.openOutputFile(file.c_str())) {
    output.write(lines);
    output.closeOutputFile();
  }
  // The one check after both branches turns a failure to open, write or close into the same
  // exception.
  if (output.hadError())
    throw BatchError(BatchError::FAILED,
                     "cannot save the settings: " + ShownText::oneLine(output.getErrorMessage()));
}

std::vector<BatchEdit> SettingsFile::read(const std::string& file) {
  // Binary mode leaves the line ends as they are in the file on every platform; a carriage return
  // is removed below.
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw BatchError(BatchError::BAD_INPUT, "cannot read the settings file " +
                                                ShownText::oneLine(file) + ": " +
                                                std::strerror(errno));
  std::vector<BatchEdit> edits;
  std::string line;
  // Skipped lines are counted too, so the number in an error is the line's place in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // Otherwise the carriage return of a CRLF file would become part of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string::size_type start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // The first '=' divides the line, so a value may contain more of them: "Title=a=b" sets Title
    // to "a=b".
    std::string::size_type equals = line.find('=');
    // The second test catches a label of nothing but blanks: in "  =5" the first non-blank and the
    // '=' are both at 2.
    if (equals == std::string::npos || line.find_first_not_of(" \t", 0) == equals)
      throw BatchError(BatchError::BAD_INPUT, ShownText::oneLine(file) + " line " +
                                                  std::to_string(number) +
                                                  ": a setting is LABEL=VALUE, got '" +
                                                  ShownText::oneLine(line) + "'");
    // Blanks around the '=' are kept here: "Unit = mm" gives the label "Unit " and the value "
    // mm".
    edits.push_back({BatchEdit::SET, line.substr(0, equals), line.substr(equals + 1)});
  }
  // The loop ends on a read error just as it does at the end of the file; without this test the
  // steps read so far would pass for the whole file.
  if (in.bad())
    throw BatchError(BatchError::BAD_INPUT, "cannot read the settings file " +
                                                ShownText::oneLine(file) + ": " +
                                                std::strerror(errno));
  return edits;
}

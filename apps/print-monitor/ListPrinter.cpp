// ListPrinter: the aligned listing of the open windows' elements.
#include "ListPrinter.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ElementFinder.h"
#include "NumberText.h"
#include "ShownText.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtFoldToggleData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "toolkit/PoXtTriggerButtonData.h"

namespace {

// Collects a row for each window and element that the finder's walk reports, then prints them in
// aligned columns. The rows are gathered first because the column widths are known only once the
// last one is in. A row with a window text is a heading and stands alone on its line; the others
// carry kind, name and a value worded according to the element's kind.
struct Row {
  std::string window;  // set on a window's heading row only
  std::string kind = {};
  std::string name = {};
  std::string value = {};
};

const char* kindWord(PoXtElementData::Kind kind) {
  switch (kind) {
    case PoXtElementData::EDIT_TEXT: return "text";
    case PoXtElementData::INT_SLIDER: return "int slider";
    case PoXtElementData::REAL_SLIDER: return "slider";
    case PoXtElementData::CHOICE_BUTTON: return "choice";
    case PoXtElementData::TOGGLE_BUTTON: return "toggle";
    case PoXtElementData::TRIGGER_BUTTON: return "button";
    case PoXtElementData::FOLD_TOGGLE: return "column";
  }
  // The switch has no default, so a compiler that checks enum switches can point out a kind added
  // later without a word here.
  return "?";
}

// Gives the selected entry, then the list of entries in brackets, as in "A4  [A3 | A4]". A null
// from getItem for the selected index is shown as "(no entry)", and the list still follows.
std::string choiceValue(const PoXtChoiceButtonData& choice) {
  const char* selected = choice.getItem(choice.getSelectedItem());
  std::string value = selected ? selected : "(no entry)";
  value += "  [";
  for (int i = 0; i < choice.getNumItems(); ++i) value += (i ? " | " : "") + std::string(choice.getItem(i));
  return value + "]";
}

std::string valueOf(const PoXtElementData& element) {
  // The casts below are unchecked: each relies on getKind() naming the element's real class.
  switch (element.getKind()) {
    case PoXtElementData::EDIT_TEXT: {
      std::string quoted(1, '"');
      // A text with line breaks must not spread over several lines, or the table would lose its
      // shape.
      quoted += ShownText::oneLine(static_cast<const PoXtEditTextData&>(element).getString());
      quoted += '"';
      return quoted;
    }
    case PoXtElementData::CHOICE_BUTTON:
      return choiceValue(static_cast<const PoXtChoiceButtonData&>(element));
    case PoXtElementData::TOGGLE_BUTTON: {
      const auto& toggle = static_cast<const PoXtToggleButtonData&>(element);
      // The current state comes first, then both states in their fixed order, as in "On  [Off |
      // On]".
      return std::string(toggle.getCurrentText()) + "  [" + toggle.getStateText(0) + " | " +
             toggle.getStateText(1) + "]";
    }
    case PoXtElementData::REAL_SLIDER: {
      const auto& slider = static_cast<const PoXtRealSliderData&>(element);
      return NumberText::format(slider.getValue()) + "  (" + NumberText::format(slider.getMin()) +
             " .. " + NumberText::format(slider.getMax()) + ")";
    }
    case PoXtElementData::INT_SLIDER: {
      const auto& slider = static_cast<const PoXtIntSliderData&>(element);
      return std::to_string(slider.getValue()) + "  (" + std::to_string(slider.getMin()) + " .. " +
             std::to_string(slider.getMax()) + ")";
    }
    case PoXtElementData::TRIGGER_BUTTON: {
      // A button without a label goes by its text, already in the name column.
      const auto& button = static_cast<const PoXtTriggerButtonData&>(element);
      return *button.getLabel() ? button.getButtonLabel() : "";
    }
    case PoXtElementData::FOLD_TOGGLE:
      return static_cast<const PoXtFoldToggleData&>(element).isUnfolded() ? "unfolded" : "folded";
  }
  return "";
}

}  // namespace

void ListPrinter::print(ElementFinder& finder, std::ostream& out) {
  std::vector<Row> rows;
  finder.walk(
      [&](PoXtDialog* window) {
        // The monitor's window is listed also while Accept or Cancel has hidden it.
        rows.push_back({.window = std::string("window \"") + window->getTitle() + "\"" +
                                  (window->isVisible() ? "" : " (hidden)")});
      },
      [&](const ElementPlace& place, const PoXtElementData& element) {
        // The indent is part of the kind text, so it counts toward the kind's width and the names
        // line up inside and outside columns.
        std::string indent = place.column.empty() ? "  " : "    ";
        rows.push_back({"", indent + kindWord(place.kind), place.name, valueOf(element)});
      });

  // Heading rows leave kind and name empty, so a long window title does not widen the columns.
  size_t kindWidth = 0, nameWidth = 0;
  for (const Row& row : rows) {
    kindWidth = std::max(kindWidth, row.kind.size());
    nameWidth = std::max(nameWidth, row.name.size());
  }
  for (const Row& row : rows) {
    // A heading is never empty, even for a window without a title, because its text starts with
    // the word window.
    if (!row.window.empty()) {
      out << row.window << '\n';
      continue;
    }
    // Two blanks follow the widest kind. With a width of 12, "  text" has 6 characters and gets 12
    // - 6 + 2 = 8 blanks. The unsigned subtraction cannot wrap, as the width is the maximum over
    // these same rows.
    std::string line = row.kind + std::string(kindWidth - row.kind.size() + 2, ' ') + row.name;
    // The name is padded only when a value follows, so a row without one ends at its name.
    if (!row.value.empty()) line += std::string(nameWidth - row.name.size() + 2, ' ') + row.value;
    out << line << '\n';
  }
}

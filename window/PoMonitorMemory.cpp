// PoMonitorMemory: the monitor's dialog, flat, walked into lines and edited back from them.
#include "window/PoMonitorMemory.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

#include "monitor/PoPrintMonitor.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"

namespace {

// Every item shown while it lives, then the presentation as it was.
class FlatForAWhile {
public:
  // take() and make() hold one while they walk the dialog. The presentation is set only if it
  // differs, and the destructor makes the same test, so a monitor that is already flat is left
  // alone.
  explicit FlatForAWhile(PoPrintMonitor& monitor)
      : monitor(monitor), before(monitor.getPresentation()) {
    if (before != PoPrintMonitor::FLAT) monitor.setPresentation(PoPrintMonitor::FLAT);
  }
  // Runs on every return, after the last row has been read or edited.
  ~FlatForAWhile() {
    if (before != PoPrintMonitor::FLAT) monitor.setPresentation(before);
  }
  // A copy would put the presentation back a second time.
  FlatForAWhile(const FlatForAWhile&) = delete;
  FlatForAWhile& operator=(const FlatForAWhile&) = delete;

private:
  PoPrintMonitor& monitor;
  PoPrintMonitor::Presentation before;
};

// Drops the " :" that labels end in, so "Width :" is remembered as "Width".
std::string nameOf(const PoXtElementData& element) {
  std::string name = element.getLabel();
  if (name.size() >= 2 && name.compare(name.size() - 2, 2, " :") == 0) name.resize(name.size() - 2);
  return name;
}

// The names of the settings of the dialog, by index; "" for what is none.
std::vector<std::string> settingNames(PoXtDialog* dialog) {
  std::vector<std::string> names;
  std::map<std::string, int> seen;
  for (int i = 0; i < dialog->getNum(); ++i) {
    const PoXtElementData* element = dialog->get1Value(i);
    // Buttons and folds hold no value to remember. Leaving out the file name means that make()
    // cannot change where the monitor writes.
    bool setting = element->getID() != PoPrintMonitor::FILENAME_ID &&
                   element->getKind() != PoXtElementData::TRIGGER_BUTTON &&
                   element->getKind() != PoXtElementData::FOLD_TOGGLE;
    std::string name = setting ? nameOf(*element) : "";
    // Repeated labels are numbered in dialog order: the first "Width" keeps its name, the second
    // becomes "Width#2". The names stay unique as long as no label itself looks like that.
    if (!name.empty() && ++seen[name] > 1) {
      const int count = seen[name];
      name += '#';
      name += std::to_string(count);
    }
    // Pushed even when empty, so that names[i] belongs to the dialog's row i.
    names.push_back(name);
  }
  return names;
}

std::string valueOf(const PoXtElementData& element) {
  char text[32];
  switch (element.getKind()) {
    case PoXtElementData::EDIT_TEXT:
      return static_cast<const PoXtEditTextData&>(element).getString();
    case PoXtElementData::CHOICE_BUTTON: {
      const auto& choice = static_cast<const PoXtChoiceButtonData&>(element);
      const char* item = choice.getItem(choice.getSelectedItem());
      return item ? item : "";
    }
    case PoXtElementData::TOGGLE_BUTTON:
      return static_cast<const PoXtToggleButtonData&>(element).getCurrentText();
    case PoXtElementData::REAL_SLIDER: {
      float value = static_cast<const PoXtRealSliderData&>(element).getValue();
      // to_chars writes the shortest text that from_chars reads back as the same float, whatever
      // the locale: 0.8f gives "0.8". It adds no terminating zero, so the string is built from the
      // end pointer.
      return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    case PoXtElementData::INT_SLIDER:
      return std::to_string(static_cast<const PoXtIntSliderData&>(element).getValue());
    default: return "";
  }
}

// Puts value into the element as a user would; false when it takes no such value.
bool put(PoXtElementData& element, const std::string& value) {
  switch (element.getKind()) {
    case PoXtElementData::EDIT_TEXT:
      static_cast<PoXtEditTextData&>(element).setString(value.c_str());
      return true;
    case PoXtElementData::CHOICE_BUTTON: {
      auto& choice = static_cast<PoXtChoiceButtonData&>(element);
      // Matched by text and not by index, so a remembered choice survives a reordering of the
      // items. An unknown text leaves the selection as it was.
      for (int i = 0; i < choice.getNumItems(); ++i)
        if (value == choice.getItem(i)) {
          choice.setSelectedItem(i);
          return true;
        }
      return false;
    }
    case PoXtElementData::TOGGLE_BUTTON: {
      auto& toggle = static_cast<PoXtToggleButtonData&>(element);
      for (int state : {0, 1})
        if (value == toggle.getStateText(state)) {
          toggle.setState(state);
          return true;
        }
      return false;
    }
    case PoXtElementData::REAL_SLIDER: {
      float number = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      // The whole text must be the number: "12mm" stops at the m and is refused, as are an empty
      // text and a value out of range.
      if (error != std::errc() || end != value.data() + value.size()) return false;
      static_cast<PoXtRealSliderData&>(element).setValue(number);
      return true;
    }
    case PoXtElementData::INT_SLIDER: {
      int number = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      // As for the real slider; "3.5" stops at the point and is refused.
      if (error != std::errc() || end != value.data() + value.size()) return false;
      static_cast<PoXtIntSliderData&>(element).setValue(number);
      return true;
    }
    default: return false;
  }
}

}  // namespace

std::vector<std::string> PoMonitorMemory::take(PoPrintMonitor& monitor) {
  PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
  if (!dialog) return {};
  // Comes before settingNames(), because the change of presentation may change the rows that are
  // listed.
  FlatForAWhile flat(monitor);
  std::vector<std::string> names = settingNames(dialog);
  std::vector<std::string> lines;
  for (int i = 0; i < dialog->getNum(); ++i) {
    if (names[i].empty()) continue;
    std::string value = valueOf(*dialog->get1Value(i));
    // A value of several lines would not read back as one.
    if (value.find_first_of("\r\n") != std::string::npos) continue;
    lines.push_back(names[i] + "=" + value);
  }
  return lines;
}

// Returns how many settings were changed. Lines that are malformed, name no row, hold a refused
// value or match the current one are passed over without an error. The order of the lines counts,
// since an edit may bring up the row that a later line names.
int PoMonitorMemory::make(PoPrintMonitor& monitor, const std::vector<std::string>& lines) {
  PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
  if (!dialog) return 0;
  FlatForAWhile flat(monitor);
  int made = 0;
  for (const std::string& line : lines) {
    // Split at the first '=', so a value may contain more of them: "Title=a=b" sets Title to
    // "a=b".
    std::string::size_type equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(0, equals), value = line.substr(equals + 1);
    // Looked up again for each line: an edit may change the rows.
    std::vector<std::string> names = settingNames(dialog);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      if (names[i] != name) continue;
      PoXtElementData* element = dialog->get1Value(i);
      // Equal values are left alone, so they neither count nor set off the dialog's reaction to an
      // edit.
      if (valueOf(*element) != value && put(*element, value)) {
        // put() changes just the element; this call tells the dialog, as if the user had made the
        // edit. It may change the rows, so element and names must not be used after it.
        dialog->valueChangedByUser(i);
        ++made;
      }
      // Names are unique, so no other row can match, and after an edit the list may be out of
      // date.
      break;
    }
  }
  return made;
}

// ElementEditor: one setter per kind of element, then the dialog's user-edit entry point.
#include "ElementEditor.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "BatchError.h"
#include "ElementFinder.h"
#include "FieldRange.h"
#include "LabelText.h"
#include "NumberText.h"
#include "OpenElement.h"
#include "monitor/PoPrintMonitor.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"

namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

void report(const OpenElement& open) { open.getDialog()->valueChangedByUser(open.getIndex()); }

[[noreturn]] void failRange(const OpenElement& open, const std::string& value, double min,
                            double max, bool isNumber, const char* what = "a number") {
  std::string range = NumberText::format(static_cast<float>(min)) + " to " +
                      NumberText::format(static_cast<float>(max));
  std::string name = quoted(open.getPlace().name);
  if (!isNumber)
    throw BatchError(BatchError::FAILED, name + " takes " + what + " from " + range + ", not " +
                                             quoted(value));
  throw BatchError(BatchError::FAILED, value + " is outside the range of " + name + " (" +
                                           range + ")");
}

// The part of a number's text that a field reading a leading number leaves
// unread ("1,5" is read as 1, "12abc" as 12); empty when it reads it all or
// the text starts with no number.
std::string unreadTail(const std::string& value) {
  const std::string trimmed = LabelText::trim(value);
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  if (begin != end && *begin == '+') ++begin;
  double number = 0;
  const auto result = std::from_chars(begin, end, number);
  if (result.ec != std::errc() || result.ptr == end) return "";
  return std::string(result.ptr, end);
}

}  // namespace

ElementEditor::ElementEditor(ElementFinder& finder) : finder(finder) {}

void ElementEditor::set(const std::string& label, const std::string& value) {
  OpenElement open(finder.find(label, ElementFinder::TO_SET), finder.getOpener());
  switch (open.getElement()->getKind()) {
    case PoXtElementData::EDIT_TEXT: setText(open, value); break;
    case PoXtElementData::CHOICE_BUTTON: setChoice(open, value); break;
    case PoXtElementData::TOGGLE_BUTTON: setToggle(open, value); break;
    case PoXtElementData::REAL_SLIDER: setRealSlider(open, value); break;
    case PoXtElementData::INT_SLIDER: setIntSlider(open, value); break;
    case PoXtElementData::TRIGGER_BUTTON:
    case PoXtElementData::FOLD_TOGGLE: break;  // not found for TO_SET
  }
}

// The monitor keeps the text typed into a field it accepts, and writes its
// own value back into a field it refuses. A field that showed a number
// before the edit takes numbers; one that reads only the number at the
// start of the text keeps that reading, with a warning.
void ElementEditor::setText(const OpenElement& open, const std::string& value) {
  auto* field = static_cast<PoXtEditTextData*>(open.getElement());
  const bool numeric = NumberText::parse(field->getString()).has_value();
  field->setString(value.c_str());
  report(open);
  PoXtElementData* after = open.getElement();
  if (after && after->getKind() == PoXtElementData::EDIT_TEXT) {
    std::string shown = static_cast<PoXtEditTextData*>(after)->getString();
    if (shown != value) {
      const std::optional<std::string> takes = FieldRange::of(open.getPlace().name);
      throw BatchError(BatchError::FAILED, "the monitor refused " + quoted(value) + " for " +
                                               open.getPlace().name +
                                               (takes ? ", which takes " + *takes : "") +
                                               ": it shows " + shown + " again");
    }
  }
  const std::string tail = numeric ? unreadTail(value) : "";
  if (!tail.empty()) {
    const std::string trimmed = LabelText::trim(value);
    std::cerr << "print-monitor: warning: " << open.getPlace().name << " reads " << quoted(value)
              << " as " << trimmed.substr(0, trimmed.size() - tail.size()) << ": it ignores "
              << quoted(tail) << "\n";
  }
}

void ElementEditor::setChoice(const OpenElement& open, const std::string& value) {
  auto* choice = static_cast<PoXtChoiceButtonData*>(open.getElement());
  std::string entries;
  for (int i = 0; i < choice->getNumItems(); ++i) {
    if (LabelText::same(choice->getItem(i), value)) {
      choice->setSelectedItem(i);
      report(open);
      return;
    }
    entries += (i ? ", " : "") + quoted(choice->getItem(i));
  }
  throw BatchError(BatchError::FAILED, quoted(open.getPlace().name) + " has no entry " +
                                           quoted(value) + "; its entries are " + entries);
}

void ElementEditor::setToggle(const OpenElement& open, const std::string& value) {
  auto* toggle = static_cast<PoXtToggleButtonData*>(open.getElement());
  for (int state = 0; state < 2; ++state) {
    if (LabelText::same(toggle->getStateText(state), value)) {
      toggle->setState(state);
      report(open);
      return;
    }
  }
  throw BatchError(BatchError::FAILED, quoted(open.getPlace().name) + " is either " +
                                           quoted(toggle->getStateText(0)) + " or " +
                                           quoted(toggle->getStateText(1)) + ", not " +
                                           quoted(value));
}

// A user moves a slider only within its range, so a value outside is refused.
// The slider holds floats: the number is taken as the float it becomes before
// it is compared, so that an end of the range typed as --list and the
// messages show it (0.01, 0.39370078) is the end itself, as a drag to the end
// gives, and not a hair beyond it.
void ElementEditor::setRealSlider(const OpenElement& open, const std::string& value) {
  auto* slider = static_cast<PoXtRealSliderData*>(open.getElement());
  std::optional<double> number = NumberText::parse(value);
  const float asSlider = number ? static_cast<float>(*number) : 0.0f;
  if (!number || !std::isfinite(asSlider) || asSlider < slider->getMin() ||
      asSlider > slider->getMax())
    failRange(open, value, slider->getMin(), slider->getMax(), number.has_value());
  slider->setValue(asSlider);
  report(open);
}

void ElementEditor::setIntSlider(const OpenElement& open, const std::string& value) {
  auto* slider = static_cast<PoXtIntSliderData*>(open.getElement());
  std::optional<double> number = NumberText::parse(value);
  bool whole = number && std::floor(*number) == *number;
  if (!whole || *number < slider->getMin() || *number > slider->getMax())
    failRange(open, value, slider->getMin(), slider->getMax(), whole, "a whole number");
  slider->setValue(static_cast<int>(*number));
  report(open);
}

ElementEditor::Pressed ElementEditor::press(const std::string& label) {
  OpenElement open(finder.find(label, ElementFinder::TO_PRESS), finder.getOpener());
  const ElementPlace& place = open.getPlace();
  Pressed pressed = OTHER;
  if (place.kind == PoXtElementData::FOLD_TOGGLE)
    finder.getOpener().handOver(open.getDialog(), open.getDialog()->getElementKey(open.getIndex()));
  else if (open.getDialog() == finder.getMonitorDialog() && place.id == PoPrintMonitor::ACCEPT_ID)
    pressed = ACCEPT;
  else if (open.getDialog() == finder.getMonitorDialog() && place.id == PoPrintMonitor::CANCEL_ID)
    pressed = CANCEL;
  report(open);
  return pressed;
}

void ElementEditor::accept() {
  OpenElement open(finder.find("* Accept *", ElementFinder::TO_PRESS, true), finder.getOpener());
  report(open);
}

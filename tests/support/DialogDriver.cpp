// DialogDriver: user edits on dialog elements, for the tests.
#include "support/DialogDriver.h"

#include <stdexcept>

#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtFoldToggleData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"

// Acts on a dialog as a user would: an element is looked up by the text it shows, its held copy is
// changed, and valueChangedByUser then reports the edit by index. The editing and reading methods
// go through require, so an unknown label ends in a runtime_error and not in a use of index -1;
// with duplicate labels the first element wins. The typed methods cast without a check, so the
// caller must name an element of the fitting kind. No index or pointer is kept between calls, so
// elements may come and go in between.
int DialogDriver::find(const std::string& label) const {
  for (int i = 0; i < dialog->getNum(); ++i)
    if (dialog->get1Value(i)->getShownName() == label) return i;
  return -1;
}

int DialogDriver::require(const std::string& label) const {
  int index = find(label);
  if (index < 0) throw std::runtime_error("no element \"" + label + "\" in the dialog");
  return index;
}

PoXtElementData* DialogDriver::element(const std::string& label) const {
  return dialog->get1Value(require(label));
}

void DialogDriver::type(const std::string& label, const std::string& text) {
  int index = require(label);
  // The text is set before the edit is reported, so the callbacks already read the new one.
  static_cast<PoXtEditTextData*>(dialog->get1Value(index))->setString(text.c_str());
  dialog->valueChangedByUser(index);
}

void DialogDriver::choose(const std::string& label, const std::string& entry) {
  int index = require(label);
  auto* choice = static_cast<PoXtChoiceButtonData*>(dialog->get1Value(index));
  for (int i = 0; i < choice->getNumItems(); ++i) {
    if (entry == choice->getItem(i)) {
      choice->setSelectedItem(i);
      // The edit is reported even if the entry was already selected. Nothing touches choice
      // afterwards, since a callback may delete the element.
      dialog->valueChangedByUser(index);
      return;
    }
  }
  throw std::runtime_error("\"" + label + "\" has no entry \"" + entry + "\"");
}

void DialogDriver::toggle(const std::string& label, const std::string& stateText) {
  int index = require(label);
  auto* toggle = static_cast<PoXtToggleButtonData*>(dialog->get1Value(index));
  for (int state = 0; state < 2; ++state) {
    // If both states had the same text, state 0 would be taken.
    if (stateText == toggle->getStateText(state)) {
      toggle->setState(state);
      dialog->valueChangedByUser(index);
      return;
    }
  }
  throw std::runtime_error("\"" + label + "\" has no state \"" + stateText + "\"");
}

void DialogDriver::slide(const std::string& label, float value) {
  int index = require(label);
  PoXtElementData* element = dialog->get1Value(index);
  // An integer slider drops the fraction, so 2.9 becomes 2; an element of another kind is taken
  // for a real slider.
  if (element->getKind() == PoXtElementData::INT_SLIDER)
    static_cast<PoXtIntSliderData*>(element)->setValue(static_cast<int>(value));
  else
    static_cast<PoXtRealSliderData*>(element)->setValue(value);
  dialog->valueChangedByUser(index);
}

void DialogDriver::press(const std::string& label) { dialog->valueChangedByUser(require(label)); }

std::string DialogDriver::text(const std::string& label) const {
  return static_cast<PoXtEditTextData*>(element(label))->getString();
}

std::string DialogDriver::choice(const std::string& label) const {
  auto* choice = static_cast<PoXtChoiceButtonData*>(element(label));
  // A selection beyond the entries gives a null item, which must not reach the std::string
  // constructor.
  const char* item = choice->getItem(choice->getSelectedItem());
  return item ? item : "";
}

std::string DialogDriver::state(const std::string& label) const {
  return static_cast<PoXtToggleButtonData*>(element(label))->getCurrentText();
}

float DialogDriver::value(const std::string& label) const {
  // The local variable hides the method of the same name, hence this->.
  PoXtElementData* element = this->element(label);
  if (element->getKind() == PoXtElementData::INT_SLIDER)
    return static_cast<float>(static_cast<PoXtIntSliderData*>(element)->getValue());
  return static_cast<PoXtRealSliderData*>(element)->getValue();
}

std::vector<std::string> DialogDriver::layout() const {
  std::vector<std::string> lines;
  for (int i = 0; i < dialog->getNum(); ++i) {
    PoXtElementData* element = dialog->get1Value(i);
    if (element->getKind() == PoXtElementData::FOLD_TOGGLE) {
      bool open = static_cast<PoXtFoldToggleData*>(element)->isUnfolded();
      lines.push_back("[" + std::string(element->getLabel()) + "]" + (open ? "+" : ""));
    } else {
      lines.push_back(element->getShownName());
    }
  }
  return lines;
}

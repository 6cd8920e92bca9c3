// ElementEditor: carries out --set and --press on dialog elements exactly as a user would.
#pragma once

#include <string>

class ElementFinder;
class OpenElement;

// An edit changes the dialog's own copy of the element through its setter and
// then reports it with valueChangedByUser; a press only reports. Values the
// element cannot take (an entry it does not have, a number outside a slider's
// range) are refused before anything changes.
class ElementEditor {
public:
  explicit ElementEditor(ElementFinder& finder);

  // What a press was, for the run: the monitor's "* Accept *" (which wrote
  // the file and hid the monitor), its "* Cancel *" (which hid it), or any
  // other button or column toggle.
  enum Pressed { OTHER, ACCEPT, CANCEL };

  void set(const std::string& label, const std::string& value);
  // A press of a column's toggle leaves that column to the user: the run
  // does not fold it at its end.
  Pressed press(const std::string& label);
  // Presses the monitor window's "* Accept *".
  void accept();

private:
  void setText(const OpenElement& open, const std::string& value);
  void setChoice(const OpenElement& open, const std::string& value);
  void setToggle(const OpenElement& open, const std::string& value);
  void setRealSlider(const OpenElement& open, const std::string& value);
  void setIntSlider(const OpenElement& open, const std::string& value);

  ElementFinder& finder;
};

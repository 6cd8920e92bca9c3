// DialogDriver: drives a dialog the way a user does, through the element copies and valueChangedByUser.
#pragma once

#include <string>
#include <vector>

#include "toolkit/PoXtDialog.h"

// Labels are matched as shown ("Width :"); a button without a label is found
// by its button text ("* Accept *"), a fold toggle by its column name.
class DialogDriver {
public:
  explicit DialogDriver(PoXtDialog* dialog) : dialog(dialog) {}

  // The index of the first element with this label or button text, or -1.
  int find(const std::string& label) const;
  PoXtElementData* element(const std::string& label) const;

  void type(const std::string& label, const std::string& text);
  void choose(const std::string& label, const std::string& entry);
  void toggle(const std::string& label, const std::string& stateText);
  void slide(const std::string& label, float value);
  void press(const std::string& label);
  // Presses a column's fold toggle.
  void fold(const std::string& columnName) { press(columnName); }

  std::string text(const std::string& label) const;
  std::string choice(const std::string& label) const;
  std::string state(const std::string& label) const;
  float value(const std::string& label) const;

  // One line per element, top to bottom: the label, or a button's text, or
  // "[Column]" for a fold toggle ("[Column]+" when unfolded).
  std::vector<std::string> layout() const;

private:
  int require(const std::string& label) const;
  PoXtDialog* dialog;
};

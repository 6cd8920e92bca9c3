// LabelText: how labels, entry texts and window titles are compared with what the user typed.
#pragma once

#include <string>
#include <string_view>

class PoXtElementData;

class LabelText {
public:
  // The name an element goes by: its label without the trailing " :", or,
  // for a button without a label (Cancel, Accept), its button text.
  static std::string displayName(const PoXtElementData& element);

  // The form in which names are compared: lower case, without surrounding
  // blanks, without a trailing ':' and without the '*' that frame the
  // "* Accept *" and "* Cancel *" buttons.
  static std::string key(std::string_view text);
  static bool same(std::string_view a, std::string_view b) { return key(a) == key(b); }

  static std::string trim(std::string_view text);
  // Edit distance between the keys of a and b, for suggesting close names.
  static int distance(std::string_view a, std::string_view b);
  static bool isClose(std::string_view typed, std::string_view name);
};

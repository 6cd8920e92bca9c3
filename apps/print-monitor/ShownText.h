// ShownText: a name or a message as print-monitor prints it, on one line whatever characters it holds.
#pragma once

#include <string>
#include <string_view>

class ShownText {
public:
  // text with each control character written as an escape: a newline as
  // "\n", a tab as "\t", a carriage return as "\r", any other as "\xHH". So
  // a file name with a newline in it cannot split the line that tells it.
  static std::string oneLine(std::string_view text);
};

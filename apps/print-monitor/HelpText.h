// HelpText: what print-monitor --help prints.
#pragma once

#include <iosfwd>

class HelpText {
public:
  static void print(std::ostream& out);
};

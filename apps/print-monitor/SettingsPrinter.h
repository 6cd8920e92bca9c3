// SettingsPrinter: prints every setting of the action and of its output, one "name = value" a line.
#pragma once

#include <iosfwd>

class PrintSession;

// Lengths are given in millimetres whatever unit the monitor shows; the
// border width and the miter limit carry no unit. Numbers are written the
// same under every locale.
class SettingsPrinter {
public:
  static void print(PrintSession& session, std::ostream& out);
};

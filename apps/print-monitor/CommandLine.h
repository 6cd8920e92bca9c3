// CommandLine: turns the program's arguments into BatchOptions.
#pragma once

#include "BatchOptions.h"

class CommandLine {
public:
  // Throws a usage BatchError for an unknown option, a missing or bad
  // argument, an unknown format or a second MODEL.
  static BatchOptions parse(int argc, const char* const* argv);
};

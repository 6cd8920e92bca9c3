// FormatTable: the monitor formats that print-monitor can build, by their --format name.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "PrintSession.h"

class FormatTable {
public:
  struct Format {
    const char* name;  // as given to --format
    std::unique_ptr<PrintSession> (*create)();
  };

  static std::span<const Format> all();
  // The format of that name, or nullptr.
  static const Format* find(std::string_view name);
  // The names, comma separated, for messages and --help.
  static std::string knownNames();
};

// FormatTable: the monitor formats that print-monitor can build, by their --format name.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "PrintSession.h"

class FormatTable {
public:
  struct Format {
    const char* name;         // as given to --format
    const char* displayName;  // as the user reads it ("PostScript")
    const char* extensions;   // of the files it writes, space separated
    std::unique_ptr<PrintSession> (*create)(const char* displayName);
  };

  static std::span<const Format> all();
  // Sets what a file name asks of its format before the monitor shows: a
  // .svgz name asks for compressed SVG.
  static void prepareFor(PrintSession& session, const std::string& fileName);
  // The format of that name, or nullptr.
  static const Format* find(std::string_view name);
  // The format a file name's extension asks for; "ps" for none or another.
  static std::string forFileName(const std::optional<std::string>& fileName);
  // The names, comma separated, for messages and --help.
  static std::string knownNames();
};

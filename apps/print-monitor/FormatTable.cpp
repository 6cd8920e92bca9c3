// FormatTable: one row per monitor format; the PostScript and CGM monitors join as rows here.
#include "FormatTable.h"

#include "HPGLPrintSession.h"

namespace {

template <class Session>
std::unique_ptr<PrintSession> createSession() {
  return std::make_unique<Session>();
}

const FormatTable::Format formats[] = {
    {.name = "hpgl", .create = createSession<HPGLPrintSession>},
};

}  // namespace

std::span<const FormatTable::Format> FormatTable::all() { return formats; }

const FormatTable::Format* FormatTable::find(std::string_view name) {
  for (const Format& format : formats)
    if (name == format.name) return &format;
  return nullptr;
}

std::string FormatTable::knownNames() {
  std::string names;
  for (const Format& format : formats) {
    if (!names.empty()) names += ", ";
    names += format.name;
  }
  return names;
}

// FormatTable: one row per monitor format, each with the output settings it shows.
#include "FormatTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "FormatSession.h"
#include "formats/PoPrintCGMMonitor.h"
#include "formats/PoPrintHPGLMonitor.h"
#include "formats/PoPrintPSMonitor.h"
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePSAction.h"

namespace {

void psOutputSettings(const SoVectorizePSAction& action, PrintSession::Settings& settings) {
  settings.emplace_back("colored output", std::to_string(action.getOutput()->coloredOutput));
}

void cgmOutputSettings(const SoVectorizeCGMAction& action, PrintSession::Settings& settings) {
  const SoCGMVectorOutput* output = action.getOutput();
  settings.emplace_back("binary encoding", std::to_string(output->binaryEncoding));
  // The version the file says, and the setting beside it where that differs.
  std::string version = std::to_string(output->getWrittenVersion());
  if (output->getWrittenVersion() != output->cgmVersion)
    version += " (set to " + std::to_string(output->cgmVersion) + ")";
  settings.emplace_back("cgm version", version);
  settings.emplace_back("indexed color", std::to_string(output->indexedColor));
}

// The HPGL output has no settings of its own beyond the file name.
void hpglOutputSettings(const SoVectorizeHPGLAction&, PrintSession::Settings&) {}

template <class Monitor, class Action, void (*outputSettings)(const Action&, PrintSession::Settings&)>
std::unique_ptr<PrintSession> createSession(const char* formatName) {
  return std::make_unique<FormatSession<Monitor, Action>>(formatName, outputSettings);
}

const FormatTable::Format formats[] = {
    {.name = "ps",
     .displayName = "PostScript",
     .extensions = ".ps .eps",
     .create = createSession<PoPrintPSMonitor, SoVectorizePSAction, psOutputSettings>},
    {.name = "cgm",
     .displayName = "CGM",
     .extensions = ".cgm",
     .create = createSession<PoPrintCGMMonitor, SoVectorizeCGMAction, cgmOutputSettings>},
    {.name = "hpgl",
     .displayName = "HPGL",
     .extensions = ".hpgl .hpg .plt .hgl",
     .create = createSession<PoPrintHPGLMonitor, SoVectorizeHPGLAction, hpglOutputSettings>},
};

}  // namespace

std::span<const FormatTable::Format> FormatTable::all() { return formats; }

const FormatTable::Format* FormatTable::find(std::string_view name) {
  for (const Format& format : formats)
    if (name == format.name) return &format;
  return nullptr;
}

std::string FormatTable::forFileName(const std::optional<std::string>& fileName) {
  if (fileName) {
    std::string extension = std::filesystem::path(*fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Format& format : formats) {
      std::string_view known = format.extensions;
      for (size_t at = 0; !extension.empty() && at < known.size();) {
        size_t end = std::min(known.find(' ', at), known.size());
        if (known.substr(at, end - at) == extension) return format.name;
        at = end + 1;
      }
    }
  }
  return "ps";
}

std::string FormatTable::knownNames() {
  std::string names;
  for (const Format& format : formats) {
    if (!names.empty()) names += ", ";
    names += format.name;
  }
  return names;
}

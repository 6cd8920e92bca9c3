// FormatTable: one row per monitor format, each with the output settings it shows.
#include "FormatTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "FormatSession.h"
#include "formats/PoPrintCGMMonitor.h"
#include "formats/PoPrintHPGLMonitor.h"
#include "formats/PoPrintPDFMonitor.h"
#include "formats/PoPrintPSMonitor.h"
#include "formats/PoPrintSVGMonitor.h"
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

namespace {

// The parameter list has to match exactly what createSession expects of its settings function,
// since this is passed there as a template argument. The flag is written as a number.
void psOutputSettings(const SoVectorizePSAction& action, PrintSession::Settings& settings) {
  settings.emplace_back("colored output", std::to_string(action.getOutput()->coloredOutput));
}

void cgmOutputSettings(const SoVectorizeCGMAction& action, PrintSession::Settings& settings) {
  const SoCGMVectorOutput* output = action.getOutput();
  settings.emplace_back("binary encoding", std::to_string(output->binaryEncoding));
  // The version the file says, and the setting beside it where that differs.
  std::string version = std::to_string(output->getWrittenVersion());
  // With a written version of 3 and a setting of 1, the text becomes "3 (set to 1)"; when both are
  // 3 it is just "3".
  if (output->getWrittenVersion() != output->cgmVersion)
    version += " (set to " + std::to_string(output->cgmVersion) + ")";
  settings.emplace_back("cgm version", version);
  settings.emplace_back("indexed color", std::to_string(output->indexedColor));
}

// Fits any action whose output has both flags; the table names the action explicitly for PDF and
// for SVG.
template <class Action>
void colouredAndCompressed(const Action& action, PrintSession::Settings& settings) {
  settings.emplace_back("colored output", std::to_string(action.getOutput()->coloredOutput));
  settings.emplace_back("compressed output",
                        std::to_string(action.getOutput()->compressedOutput));
}

// The HPGL output has no settings of its own beyond the file name.
void hpglOutputSettings(const SoVectorizeHPGLAction&, PrintSession::Settings&) {}

// Taking the settings function as a template argument leaves the name as the only parameter, so
// every row can store a plain function of the same shape. The session keeps the name's pointer,
// not a copy, so the text must outlive it.
template <class Monitor, class Action, void (*outputSettings)(const Action&, PrintSession::Settings&)>
std::unique_ptr<PrintSession> createSession(const char* formatName) {
  return std::make_unique<FormatSession<Monitor, Action>>(formatName, outputSettings);
}

// Extensions are lower case, with their dot, one space apart: forFileName lowers the file's
// extension and splits these at spaces.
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
    {.name = "pdf",
     .displayName = "PDF",
     .extensions = ".pdf",
     .create = createSession<PoPrintPDFMonitor, SoVectorizePDFAction,
                             colouredAndCompressed<SoVectorizePDFAction>>},
    {.name = "svg",
     .displayName = "SVG",
     .extensions = ".svg .svgz",
     .create = createSession<PoPrintSVGMonitor, SoVectorizeSVGAction,
                             colouredAndCompressed<SoVectorizeSVGAction>>},
};

// Compares backwards from both ends and lowers only the text, so the ending must be given in lower
// case: "A.SVGZ" ends with ".svgz". The length check keeps the comparison from running past the
// front of a shorter text.
bool endsWith(const std::string& text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::span<const FormatTable::Format> FormatTable::all() { return formats; }

// Only switches compression on: a name with another ending leaves the flag as it was, and outputs
// other than SVG are not touched.
void FormatTable::prepareFor(PrintSession& session, const std::string& fileName) {
  // A .svgz file is the compressed SVG its name says; the "Compression :"
  // toggle shows it when the monitor reads its output, and may turn it off.
  if (auto* svg = dynamic_cast<SoSVGVectorOutput*>(&session.getOutput()))
    if (endsWith(fileName, ".svgz")) svg->compressedOutput = 1;
}

// The match is exact, case included: "PDF" finds nothing and gives null. The result points into
// the static table, so callers do not free it.
const FormatTable::Format* FormatTable::find(std::string_view name) {
  for (const Format& format : formats)
    if (name == format.name) return &format;
  return nullptr;
}

// Falls back to "ps" when there is no file name, no extension or an unknown one. Only the last
// extension counts, so "a.svg.gz" is looked up as ".gz".
std::string FormatTable::forFileName(const std::optional<std::string>& fileName) {
  if (fileName) {
    std::string extension = std::filesystem::path(*fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Format& format : formats) {
      std::string_view known = format.extensions;
      // Compares whole words: for ".hpg" the HPGL row first yields ".hpgl" (0 to 5), then ".hpg"
      // (6 to 10), which matches.
      for (size_t at = 0; !extension.empty() && at < known.size();) {
        // The last word has no space after it, so npos is cut to the length; otherwise end + 1
        // would wrap to 0 and the loop would start over.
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

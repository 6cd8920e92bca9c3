// FuzzMonitor for the three formats: the test monitors that open their protected parts, behind one interface.
#include "fuzz/FuzzMonitor.h"

#include "support/TestMonitors.h"
#include "vectorize/SoCGMVectorOutput.h"
#include "vectorize/SoHPGLVectorOutput.h"
#include "vectorize/SoPSVectorOutput.h"
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizePSAction.h"

namespace {

// Wraps each format's test monitor in one FuzzMonitor interface, so that a session can drive
// PostScript, CGM and HPGL alike. makeFuzzMonitor picks the monitor and action pair, and
// FuzzMonitorOf forwards to the OpenMonitor it holds. What differs between formats, the filter and
// the output's settings and flags, is specialised per pair. flagWord supports those checks: 0 and
// 1 give an empty string, and a flag of 2 gives "coloredOutput=2 ".
std::string flagWord(const char* name, int value) {
  return value == 0 || value == 1 ? "" : std::string(name) + "=" + std::to_string(value) + " ";
}

// The last three overrides have no general definition, so a further format must specialise all
// three or the program will not link. The monitor lives inside the wrapper and ends with it.
template <class Monitor, class Action>
class FuzzMonitorOf : public FuzzMonitor {
public:
  PoPrintMonitor* monitor() override { return &open; }
  PoXtDialog* dialog() const override { return open.dialog(); }
  SoVectorizeAction* action() const override { return open.action(); }
  SoVectorOutput* output() const override { return actionOf()->getOutput(); }
  int unit() const override { return open.unit(); }
  int ownsAction() const override { return open.owns(); }
  const char* fileName() const override { return open.currentFileName(); }
  SoVectorizeAction* newAction() const override { return new Action; }
  void setFormatFilter(unsigned long shown, unsigned long hidden) override;
  std::string outputSettings() const override;
  std::string badOutputFlags() const override;

private:
  // The cast is unchecked: it holds only while the monitor's action is of the type Action.
  // newAction makes that type, and an action of another format must not be handed in.
  Action* actionOf() const { return static_cast<Action*>(open.action()); }
  OpenMonitor<Monitor> open;
};

// The specialisations must stand before makeFuzzMonitor, whose make_unique calls would otherwise
// instantiate these members first.
template <>
void FuzzMonitorOf<PoPrintPSMonitor, SoVectorizePSAction>::setFormatFilter(unsigned long shown,
                                                                           unsigned long hidden) {
  open.setPrintPSFilter(shown, hidden);
}
template <>
std::string FuzzMonitorOf<PoPrintPSMonitor, SoVectorizePSAction>::outputSettings() const {
  return "coloredOutput=" + std::to_string(actionOf()->getOutput()->coloredOutput);
}
template <>
std::string FuzzMonitorOf<PoPrintPSMonitor, SoVectorizePSAction>::badOutputFlags() const {
  return flagWord("coloredOutput", actionOf()->getOutput()->coloredOutput);
}

template <>
void FuzzMonitorOf<PoPrintCGMMonitor, SoVectorizeCGMAction>::setFormatFilter(unsigned long shown,
                                                                             unsigned long hidden) {
  open.setPrintCGMFilter(shown, hidden);
}
template <>
std::string FuzzMonitorOf<PoPrintCGMMonitor, SoVectorizeCGMAction>::outputSettings() const {
  // getOutput gives the CGM output type here, which the format's own fields need; output() passes
  // the same object on as its base class.
  const SoCGMVectorOutput* out = actionOf()->getOutput();
  return "binaryEncoding=" + std::to_string(out->binaryEncoding) +
         " cgmVersion=" + std::to_string(out->cgmVersion) +
         " indexedColor=" + std::to_string(out->indexedColor);
}
template <>
std::string FuzzMonitorOf<PoPrintCGMMonitor, SoVectorizeCGMAction>::badOutputFlags() const {
  const SoCGMVectorOutput* out = actionOf()->getOutput();
  // Each word ends in a space, so the two can simply be joined. cgmVersion is left out because it
  // is not tested as a 0 or 1 flag.
  return flagWord("binaryEncoding", out->binaryEncoding) +
         flagWord("indexedColor", out->indexedColor);
}

template <>
void FuzzMonitorOf<PoPrintHPGLMonitor, SoVectorizeHPGLAction>::setFormatFilter(unsigned long,
                                                                               unsigned long) {}
template <>
std::string FuzzMonitorOf<PoPrintHPGLMonitor, SoVectorizeHPGLAction>::outputSettings() const {
  return "";
}
template <>
std::string FuzzMonitorOf<PoPrintHPGLMonitor, SoVectorizeHPGLAction>::badOutputFlags() const {
  return "";
}

}  // namespace

const char* formatName(FuzzFormat format) {
  switch (format) {
    case FuzzFormat::PS: return "ps";
    case FuzzFormat::CGM: return "cgm";
    case FuzzFormat::HPGL: return "hpgl";
  }
  // Reached only with a value outside the enumeration.
  return "";
}

bool formatFromName(const std::string& name, FuzzFormat& format) {
  for (FuzzFormat f : {FuzzFormat::PS, FuzzFormat::CGM, FuzzFormat::HPGL}) {
    // The match is exact, so "PS" is refused; on false the caller's format keeps its old value.
    if (name == formatName(f)) {
      format = f;
      return true;
    }
  }
  return false;
}

std::unique_ptr<FuzzMonitor> makeFuzzMonitor(FuzzFormat format) {
  switch (format) {
    case FuzzFormat::PS: return std::make_unique<FuzzMonitorOf<PoPrintPSMonitor, SoVectorizePSAction>>();
    case FuzzFormat::CGM:
      return std::make_unique<FuzzMonitorOf<PoPrintCGMMonitor, SoVectorizeCGMAction>>();
    case FuzzFormat::HPGL:
      return std::make_unique<FuzzMonitorOf<PoPrintHPGLMonitor, SoVectorizeHPGLAction>>();
  }
  return nullptr;
}

// Monitors and actions for the tests: monitors that open their protected parts, and an action that logs what it is applied to.
#pragma once

#include <string>
#include <vector>

#include "formats/PoPrintCGMMonitor.h"
#include "formats/PoPrintHPGLMonitor.h"
#include "formats/PoPrintPDFMonitor.h"
#include "formats/PoPrintPSMonitor.h"
#include "formats/PoPrintSVGMonitor.h"
#include "support/DialogDriver.h"
#include "toolkit/PoXtDialog.h"
#include "vectorize/SoVectorizeHPGLAction.h"

// A monitor whose dialog, action and protected operations the tests reach.
template <class Monitor>
class OpenMonitor : public Monitor {
public:
  using Monitor::Monitor;
  using PoPrintMonitor::addAcceptCallback;
  using PoPrintMonitor::applyAction;
  using PoPrintMonitor::removeAcceptCallback;
  using Monitor::getDefaultIconTitle;
  using Monitor::getDefaultTitle;
  using Monitor::getDefaultWidgetName;
  using Monitor::getMenuItems;

  PoXtDialog* dialog() const { return this->printDialog; }
  SoVectorizeAction* action() const { return this->vectorizeAction; }
  int unit() const { return this->dimensionUnit; }
  const char* currentFileName() const { return this->fileName; }
  int owns() const { return this->ownsAction; }
  DialogDriver driver() const { return DialogDriver(this->printDialog); }
};

using OpenHPGLMonitor = OpenMonitor<PoPrintHPGLMonitor>;
using OpenPSMonitor = OpenMonitor<PoPrintPSMonitor>;
using OpenCGMMonitor = OpenMonitor<PoPrintCGMMonitor>;
using OpenPDFMonitor = OpenMonitor<PoPrintPDFMonitor>;
using OpenSVGMonitor = OpenMonitor<PoPrintSVGMonitor>;

// An HPGL action that records each apply and its own destruction.
class RecordingHPGLAction : public SoVectorizeHPGLAction {
public:
  explicit RecordingHPGLAction(std::vector<std::string>* log, int* destroyed = nullptr)
      : log(log), destroyed(destroyed) {}
  ~RecordingHPGLAction() override {
    if (destroyed) ++*destroyed;
  }

  void apply(SoNode* node) override {
    log->push_back("node");
    SoVectorizeHPGLAction::apply(node);
  }
  void apply(SoPath* path) override {
    log->push_back("path");
    SoVectorizeHPGLAction::apply(path);
  }
  void apply(const SoPathList& list, int flag) override {
    log->push_back("pathlist " + std::to_string(flag));
    SoVectorizeHPGLAction::apply(list, flag);
  }

private:
  std::vector<std::string>* log;
  int* destroyed;
};

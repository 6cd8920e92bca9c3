// Monitors and actions for the tests: a monitor that opens its protected parts, and an action that logs what it is applied to.
#pragma once

#include <string>
#include <vector>

#include "formats/PoPrintHPGLMonitor.h"
#include "support/DialogDriver.h"
#include "toolkit/PoXtDialog.h"
#include "vectorize/SoVectorizeHPGLAction.h"

// An HPGL monitor whose dialog, action and protected operations the tests reach.
class OpenHPGLMonitor : public PoPrintHPGLMonitor {
public:
  using PoPrintHPGLMonitor::PoPrintHPGLMonitor;
  using PoPrintMonitor::addAcceptCallback;
  using PoPrintMonitor::applyAction;
  using PoPrintMonitor::getMenuItems;
  using PoPrintMonitor::removeAcceptCallback;
  using PoPrintHPGLMonitor::getDefaultIconTitle;
  using PoPrintHPGLMonitor::getDefaultTitle;
  using PoPrintHPGLMonitor::getDefaultWidgetName;

  PoXtDialog* dialog() const { return printDialog; }
  SoVectorizeAction* action() const { return vectorizeAction; }
  int unit() const { return dimensionUnit; }
  const char* currentFileName() const { return fileName; }
  int owns() const { return ownsAction; }
  DialogDriver driver() const { return DialogDriver(printDialog); }
};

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

// FormatSession: a monitor of one format editing the program's own action of that format.
#pragma once

#include "PrintSession.h"

template <class Monitor, class Action>
class FormatSession : public PrintSession {
public:
  typedef void OutputSettings(const Action& action, Settings& settings);

  FormatSession(const char* formatName, OutputSettings* outputSettings)
      : formatName(formatName), outputSettings(outputSettings) {
    monitor.setAction(&action, 0);
  }

  PoPrintMonitor& getMonitor() override { return monitor; }
  void setScene(SoNode* root) override {
    scene = root;
    monitor.setApply(root);
  }
  SoNode* getScene() const override { return scene; }
  SoVectorizeAction& getAction() override { return action; }
  SoVectorOutput& getOutput() override { return *action.getOutput(); }
  const char* getFormatName() const override { return formatName; }
  void addOutputSettings(Settings& settings) const override { outputSettings(action, settings); }

private:
  const char* formatName;
  OutputSettings* outputSettings;
  SoNode* scene = nullptr;
  // Declared before the monitor, which does not own it, so the monitor goes first.
  Action action;
  Monitor monitor;
};

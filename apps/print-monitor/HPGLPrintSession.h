// HPGLPrintSession: a PoPrintHPGLMonitor editing the program's own SoVectorizeHPGLAction.
#pragma once

#include "PrintSession.h"
#include "formats/PoPrintHPGLMonitor.h"
#include "vectorize/SoVectorizeHPGLAction.h"

class HPGLPrintSession : public PrintSession {
public:
  HPGLPrintSession();
  ~HPGLPrintSession() override;

  PoPrintMonitor& getMonitor() override { return monitor; }
  SoVectorizeAction& getAction() override { return action; }
  SoVectorOutput& getOutput() override;
  const char* getFormatName() const override { return "HPGL"; }
  void addOutputSettings(Settings& settings) const override;

private:
  // Declared before the monitor, so the monitor goes first.
  SoVectorizeHPGLAction action;
  PoPrintHPGLMonitor monitor;
};

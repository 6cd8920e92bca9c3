// PoPrintHPGLMonitor: the print monitor that writes HP-GL/2 files.
#pragma once

#include "monitor/PoPrintMonitor.h"

// The plain monitor: the "Filename" field, the eight base columns and the
// Cancel and Accept buttons; it owns an SoVectorizeHPGLAction. An action given
// to setAction must be an SoVectorizeHPGLAction.
//
// A copy would release the windows and the action twice, so a monitor cannot
// be copied or assigned.
class PO_PRINT_EXPORT PoPrintHPGLMonitor : public PoPrintMonitor {
public:
  PoPrintHPGLMonitor(HWND parent = nullptr, const char* name = nullptr, int buildInsideParent = 1);
  ~PoPrintHPGLMonitor() override;

  PoPrintHPGLMonitor(const PoPrintHPGLMonitor&) = delete;
  PoPrintHPGLMonitor& operator=(const PoPrintHPGLMonitor&) = delete;

protected:
  void buildWidget(HWND parent, const char* name, int buildInsideParent) override;
  void destroyAction() override;
  const char* getDefaultWidgetName() const override;
  const char* getDefaultTitle() const override;
  const char* getDefaultIconTitle() const override;

private:
  void writeActionIntoFile();
  static void writeActionIntoFileCB(void* userData, PoPrintMonitor* monitor);
};

// PoPrintCGMMonitor: the print monitor that writes CGM files.
#pragma once

#include "monitor/PoPrintMonitor.h"

// The eight base columns and one format column, "CGM", in front of the
// Cancel and Accept buttons; it owns an SoVectorizeCGMAction. An action given
// to setAction must be an SoVectorizeCGMAction.
//
// A copy would release the windows and the action twice, so a monitor cannot
// be copied or assigned.
class PO_PRINT_EXPORT PoPrintCGMMonitor : public PoPrintMonitor {
public:
  PoPrintCGMMonitor(HWND parent = nullptr, const char* name = nullptr, int buildInsideParent = 1);
  ~PoPrintCGMMonitor() override;

  PoPrintCGMMonitor(const PoPrintCGMMonitor&) = delete;
  PoPrintCGMMonitor& operator=(const PoPrintCGMMonitor&) = delete;

  void setPrintCGMFilter(unsigned long shown, unsigned long hidden);
  void getPrintCGMFilter(unsigned long& shown, unsigned long& hidden) const;

protected:
  void buildWidget(HWND parent, const char* name, int buildInsideParent) override;
  void destroyAction() override;
  int getMenuItems() override;
  void setFilter() override;
  const char* getDefaultWidgetName() const override;
  const char* getDefaultTitle() const override;
  const char* getDefaultIconTitle() const override;

  unsigned long formatShownItems = 7;
  unsigned long formatHiddenItems = 0;
  int numFormatColumns = 1;
  int formatFilterApplied = 0;

private:
  void writeActionIntoFile();
  static void writeActionIntoFileCB(void* userData, PoPrintMonitor* monitor);
};

// PoPrintPSMonitor: the print monitor that writes PostScript files.
#pragma once

#include "monitor/PoPrintMonitor.h"

// The eight base columns and one format column, "Colored", in front of the
// Cancel and Accept buttons; it owns an SoVectorizePSAction. An action given
// to setAction must be an SoVectorizePSAction.
//
// A copy would release the windows and the action twice, so a monitor cannot
// be copied or assigned.
class PO_PRINT_EXPORT PoPrintPSMonitor : public PoPrintMonitor {
public:
  PoPrintPSMonitor(HWND parent = nullptr, const char* name = nullptr, int buildInsideParent = 1);
  ~PoPrintPSMonitor() override;

  PoPrintPSMonitor(const PoPrintPSMonitor&) = delete;
  PoPrintPSMonitor& operator=(const PoPrintPSMonitor&) = delete;

  void setPrintPSFilter(unsigned long shown, unsigned long hidden);
  void getPrintPSFilter(unsigned long& shown, unsigned long& hidden) const;

protected:
  void buildWidget(HWND parent, const char* name, int buildInsideParent) override;
  void destroyAction() override;
  int getMenuItems() override;
  void setFilter() override;
  const char* getDefaultWidgetName() const override;
  const char* getDefaultTitle() const override;
  const char* getDefaultIconTitle() const override;

  unsigned long formatShownItems = 1;
  unsigned long formatHiddenItems = 0;
  int numFormatColumns = 1;
  int formatFilterApplied = 0;

private:
  void writeActionIntoFile();
  static void writeActionIntoFileCB(void* userData, PoPrintMonitor* monitor);
};

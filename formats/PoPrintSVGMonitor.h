// PoPrintSVGMonitor: the print monitor that writes SVG files.
#pragma once

#include "monitor/PoPrintMonitor.h"

// The eight base columns and one format column, "SVG" (colour or grey
// levels, compression), in front of the Cancel and Accept buttons; it owns
// an SoVectorizeSVGAction. An action given to setAction must be an
// SoVectorizeSVGAction.
//
// A copy would release the windows and the action twice, so a monitor cannot
// be copied or assigned.
class PO_PRINT_EXPORT PoPrintSVGMonitor : public PoPrintMonitor {
public:
  PoPrintSVGMonitor(HWND parent = nullptr, const char* name = nullptr, int buildInsideParent = 1);
  ~PoPrintSVGMonitor() override;

  PoPrintSVGMonitor(const PoPrintSVGMonitor&) = delete;
  PoPrintSVGMonitor& operator=(const PoPrintSVGMonitor&) = delete;

  void setPrintSVGFilter(unsigned long shown, unsigned long hidden);
  void getPrintSVGFilter(unsigned long& shown, unsigned long& hidden) const;

protected:
  void buildWidget(HWND parent, const char* name, int buildInsideParent) override;
  void destroyAction() override;
  int getMenuItems() override;
  void setFilter() override;
  const char* getDefaultWidgetName() const override;
  const char* getDefaultTitle() const override;
  const char* getDefaultIconTitle() const override;

  unsigned long formatShownItems = 3;
  unsigned long formatHiddenItems = 0;
  int numFormatColumns = 1;
  int formatFilterApplied = 0;

private:
  void writeActionIntoFile();
  static void writeActionIntoFileCB(void* userData, PoPrintMonitor* monitor);
};

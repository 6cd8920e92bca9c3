// PoPrintMonitorAccess: how the item tables and editors reach a monitor's inner state.
#pragma once

#include "monitor/PoPrintMonitor.h"

// The settings items and the editors work on a monitor's action, unit and
// editors; these stay protected for applications, so the library's own
// parts go through this one door.
class PoPrintMonitorAccess {
public:
  static SoVectorizeAction* action(PoPrintMonitor* m) { return m->vectorizeAction; }
  static int dimensionUnit(PoPrintMonitor* m) { return m->dimensionUnit; }
  static void setDimensionUnit(PoPrintMonitor* m, int unit) { m->dimensionUnit = unit; }
  static PoXtDialog* dialog(PoPrintMonitor* m) { return m->printDialog; }
  static PoPrintColorEditor*& penColorEditor(PoPrintMonitor* m) { return m->penColorEditor; }
  static PoPrintColorEditor*& borderColorEditor(PoPrintMonitor* m) { return m->borderColorEditor; }
  static PoPrintColorEditor*& backgroundColorEditor(PoPrintMonitor* m) {
    return m->backgroundColorEditor;
  }
};

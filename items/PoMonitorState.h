// PoMonitorState: what a monitor's items and editors may read and change of the monitor.
#pragma once

class PoPrintColorEditor;
class SoVectorizeAction;

// A monitor hands this view of itself to its columns (as their data), to its
// item dispatchers and to its editor windows; they reach the monitor through
// it alone. It refers to the monitor's own fields, so it shows the current
// action at every call, and it lives as long as the monitor.
//
// The editor slots are the monitor's: the editors create the windows on first
// use and the monitor releases them (through editors/EditorWindows.h).
class PoMonitorState {
public:
  // Makes every shown item read the action again.
  typedef void RefreshFunc(void* monitor);

  PoMonitorState(SoVectorizeAction*& action, int& dimensionUnit,
                 PoPrintColorEditor*& penColorEditor, PoPrintColorEditor*& borderColorEditor,
                 PoPrintColorEditor*& backgroundColorEditor, RefreshFunc* refresh, void* monitor)
      : actionSlot(action), unitSlot(dimensionUnit), penSlot(penColorEditor),
        borderSlot(borderColorEditor), backgroundSlot(backgroundColorEditor), refreshFunc(refresh),
        monitor(monitor) {}
  PoMonitorState(const PoMonitorState&) = delete;
  PoMonitorState& operator=(const PoMonitorState&) = delete;

  SoVectorizeAction* action() const { return actionSlot; }
  // The unit in which lengths are shown: a SoVectorizeAction::DimensionUnit.
  int dimensionUnit() const { return unitSlot; }
  void setDimensionUnit(int unit) { unitSlot = unit; }
  void refresh() const { refreshFunc(monitor); }

  PoPrintColorEditor*& penColorEditor() const { return penSlot; }
  PoPrintColorEditor*& borderColorEditor() const { return borderSlot; }
  PoPrintColorEditor*& backgroundColorEditor() const { return backgroundSlot; }

private:
  SoVectorizeAction*& actionSlot;
  int& unitSlot;
  PoPrintColorEditor*& penSlot;
  PoPrintColorEditor*& borderSlot;
  PoPrintColorEditor*& backgroundSlot;
  RefreshFunc* refreshFunc;
  void* monitor;
};

// The view a column or editor callback was given as its data.
inline PoMonitorState* stateOf(void* data) { return static_cast<PoMonitorState*>(data); }

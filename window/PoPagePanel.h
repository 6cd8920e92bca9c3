// PoPagePanel: the sheet, orientation, margins and fit or scale of a monitor's page, under its preview.
#pragma once

#include <QWidget>

#include <memory>

#include "window/PoPageSetup.h"

class PoPrintMonitor;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

// What page set-up dialogs ask: a sheet from the list (or custom, with its
// width and height), portrait or landscape, the margins, and the drawing
// fitted within them or at a fixed scale of the model, whose unit the
// application gives (setModelUnit) or the user chooses here. Each change is
// set on the monitor at once through PoPageSetup, which types it into the
// monitor's own fields; a layout the monitor cannot have is not set, and
// the panel says why under its rows.
//
// The panel follows the monitor: when the drawing size, start position or
// orientation change otherwise (typed into the monitor's fields), follow
// shows the sheet they make, its margins and "Fit", as they now are.
class PoPagePanel : public QWidget {
  Q_OBJECT

public:
  explicit PoPagePanel(PoPrintMonitor* monitor, QWidget* parent = nullptr);
  ~PoPagePanel() override;

  // Millimetres per unit of the scene; 0 when not known.
  void setModelUnit(double millimetresPerUnit);
  double getModelUnit() const { return setup->getModelUnit(); }
  // Shows the monitor's settings if they changed since the panel last set
  // or showed them.
  void follow();
  // The scene changed: a fixed scale is measured again.
  void sceneChanged() { setup->sceneChanged(); }

  // The layout the controls show now.
  PoPageLayout layout() const;
  // Why the last change was not set; empty when it was.
  QString problem() const;

  QComboBox* paperChoice() const { return paper; }
  QComboBox* orientationChoice() const { return orientation; }
  QComboBox* scaleChoice() const { return scale; }
  QComboBox* unitChoice() const { return unit; }
  QDoubleSpinBox* marginXField() const { return marginX; }
  QDoubleSpinBox* marginYField() const { return marginY; }
  QDoubleSpinBox* paperWidthField() const { return paperWidth; }
  QDoubleSpinBox* paperHeightField() const { return paperHeight; }

private:
  // A control changed: the layout goes to the monitor.
  void changed();
  void showLayout(const PoPageLayout& layout);
  // The drawing size, start position and orientation now, to tell a change.
  struct Page {
    float values[5] = {0, 0, 0, 0, -1};
    bool operator==(const Page& other) const;
  };
  Page pageNow() const;

  PoPrintMonitor* monitor;
  std::unique_ptr<PoPageSetup> setup;
  QComboBox* paper;
  QComboBox* orientation;
  QDoubleSpinBox* paperWidth;
  QDoubleSpinBox* paperHeight;
  QDoubleSpinBox* marginX;
  QDoubleSpinBox* marginY;
  QComboBox* scale;
  QComboBox* unit;
  QLabel* status;
  Page known;
  bool showing = false;
};

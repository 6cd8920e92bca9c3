// PoPageSetup: a sheet of paper, its margins, the orientation and fit or fixed scale, set on a monitor through its own fields.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class PoPrintMonitor;
class SoVectorizeAction;
struct VectorScene;

// What print and page set-up dialogs ask, in millimetres. The sheet is the
// one fed to the printer (A4 is 210 wide, 297 high); landscape turns the
// picture on it, not the sheet.
//
// A monitor's page is its drawing area with the start position as margin on
// every side, so the margins come in pairs: marginX left and right, marginY
// at the bottom and the top.
struct PoPageLayout {
  enum Orientation { KEEP = -1, PORTRAIT = 0, LANDSCAPE = 1 };

  double paperWidth = 210, paperHeight = 297;
  double marginX = 10, marginY = 10;
  Orientation orientation = KEEP;
  // True: the drawing fills the sheet within the margins. False: it is
  // drawn at scale (paper length over model length: 1:2 is 0.5), centred,
  // so the margins grow.
  bool fit = true;
  double scale = 1;
};

// Acts only as a user would: it types the drawing size and start position
// into the monitor's "Width :", "Height :", "Pos X :" and "Pos Y :" fields (in
// the unit the "Unit :" choice shows) and chooses "Orientation :", each
// through the dialog's user-edit path, so the monitor's handlers write the
// action and its fields show what was set. A folded column is opened for
// the edit and folded again; a column the user opened stays open.
//
// A fixed scale needs the scene's unit (setModelUnit) and its view: the
// camera's view fitted into the picture as the pipeline fits it
// (VectorViewScale). A perspective view is scaled in the plane through the
// centre of the scene's bounds that faces the camera: nearer parts come out
// larger, farther ones smaller. The scene is traversed for its camera and
// bounds at the first fixed scale, and again after sceneChanged.
class PoPageSetup {
public:
  explicit PoPageSetup(PoPrintMonitor& monitor);
  ~PoPageSetup();
  PoPageSetup(const PoPageSetup&) = delete;
  PoPageSetup& operator=(const PoPageSetup&) = delete;

  // Millimetres per unit of the scene's coordinates; 0 when not known.
  void setModelUnit(double millimetresPerUnit) { modelUnit = millimetresPerUnit; }
  double getModelUnit() const { return modelUnit; }
  void sceneChanged();

  // Sets the monitor's page to the layout. A layout that cannot be had (a
  // margin wider than the sheet, a scale at which the drawing does not fit,
  // a fixed scale without a unit, a field the monitor does not offer) is
  // refused before any edit, with the reason in error; false then.
  bool apply(const PoPageLayout& layout, std::string* error = nullptr);

  // The layout the action's settings describe: its sheet, margins and
  // orientation, fitted.
  static PoPageLayout current(const SoVectorizeAction& action);

  // The texts the command line and the panel take; false with the reason.
  // Paper: a known sheet (VectorPaperSize: "A4", "letter") or WIDTHxHEIGHT
  // in millimetres ("200x300").
  static bool parsePaper(std::string_view text, double& width, double& height,
                         std::string* error);
  // Margins: one length for every side, or X,Y (left and right, bottom and
  // top), millimetres, none negative.
  static bool parseMargins(std::string_view text, double& x, double& y, std::string* error);
  // Scale: "1:2", "2:1" or a positive number (0.5).
  static bool parseScale(std::string_view text, double& scale, std::string* error);
  // Unit: "mm", "cm", "m" or "in", as millimetres per unit.
  static bool parseUnit(std::string_view text, double& millimetresPerUnit, std::string* error);

private:
  // The camera and what stands for the bounds of the scene, gathered once.
  const VectorScene* viewScene(std::string* error);

  PoPrintMonitor& monitor;
  double modelUnit = 0;
  std::unique_ptr<VectorScene> scene;
};

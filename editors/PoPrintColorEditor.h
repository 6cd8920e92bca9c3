// PoPrintColorEditor: a panel of four elements that edits one colour as RGB or HSV.
#pragma once

#include "scene/SbColor.h"
#include "toolkit/PoXtDialog.h"

class SoCallbackList;
class PoXtElementData;
class PoXtRealSliderData;

// The panel is "Color Type :" (RGB or HSV) and three sliders, inserted as one
// block at firstIndex of a host dialog, or of a "Color Editor" dialog that the
// editor makes (hidden) and owns. Each slider edit invokes the colour-changed
// callbacks with a pointer to currentColor, valid during the call only.
//
// While the user edits in HSV the editor keeps the hue, saturation and value
// as set on the sliders and derives the colour from them, never the other way
// round: a grey or black has no hue of its own, and reading one back would
// lose the hue (and the saturation) of the colour the user is heading for.
// setColor and an RGB edit start from the colour again.
class PoPrintColorEditor {
public:
  // With no dialog the editor makes its own and ignores index.
  PoPrintColorEditor(PoXtDialog* dialog, int index);
  ~PoPrintColorEditor();
  PoPrintColorEditor(const PoPrintColorEditor&) = delete;
  PoPrintColorEditor& operator=(const PoPrintColorEditor&) = delete;

  // Shows the colour; the first call inserts the elements. Runs no callback.
  void setColor(SbColor color);
  PoXtDialog* getDialog() const { return hostDialog; }
  void removeElements();

  typedef void ColorChangedCB(void* userData, void* color);
  void addColorChangedCallback(ColorChangedCB* function, void* userData);
  void removeColorChangedCallback(ColorChangedCB* function, void* userData);

  static void colorTypeCallback(void* editor, PoXtDialog::PoXtDialogDataCB* record);
  static void colorSliderCallback(void* editor, PoXtDialog::PoXtDialogDataCB* record);

  // elements[0] is the choice, elements[1..3] the sliders.
  static void updateSliders(PoXtElementData* const* elements, int colorType, SbColor color);
  static SbColor readSliders(PoXtElementData* const* sliders, int colorType);

private:
  int colorTypeOf(PoXtDialog* dialog) const;
  // The HSV rendering of updateSliders from hue, saturation and value.
  static void showHSV(PoXtElementData* const* elements, float h, float s, float v);

  SoCallbackList* colorChangedList;
  SbColor currentColor;
  int elementsInserted = 0;
  int ownsDialog = 0;
  int firstIndex;
  PoXtDialog* hostDialog;
  // The hue, saturation and value of the last HSV slider edit; valid while
  // hsvHeld is 1, that is until setColor or an RGB edit.
  float heldHSV[3] = {0, 0, 0};
  int hsvHeld = 0;
};

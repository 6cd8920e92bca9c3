// ColorCompressionItems: the "Color :" and "Compression :" toggles of a format whose output has coloredOutput and compressedOutput.
#pragma once

#include "items/ItemID.h"
#include "items/ItemTable.h"
#include "items/PoMonitorState.h"
#include "items/PoShownValue.h"
#include "toolkit/PoXtToggleButtonData.h"

// The two items of the PDF and SVG monitors, item bit 0 and bit 1. output
// fetches the monitor's output anew on every call, so the items follow the
// current action.
template <class Output, Output* (*output)(PoMonitorState*)>
class ColorCompressionItems {
public:
  static constexpr int COLOR_ITEM = 0, COMPRESSION_ITEM = 1, NUM_ITEMS = 2;

private:
  static PoXtToggleButtonData* toggleOf(PoXtElementData* element) {
    return static_cast<PoXtToggleButtonData*>(element);
  }
  static PoXtElementData* withID(PoXtToggleButtonData* toggle, int itemMask,
                                 unsigned long idType) {
    toggle->setID(PoItemID::make(itemMask, idType));
    return toggle;
  }

  // As the PostScript monitor's: state 0 "Black/White" is coloredOutput 0,
  // state 1 "Colored" is 1.
  static PoXtElementData* createColor(int mask, unsigned long type) {
    return withID(new PoXtToggleButtonData("Color :", 1, "Black/White", "Colored"), mask, type);
  }
  static void updateColor(void* data, PoXtElementData* element) {
    toggleOf(element)->setState(output(stateOf(data))->coloredOutput);
  }
  static void colorChanged(PoMonitorState* monitor, PoXtElementData* element) {
    output(monitor)->coloredOutput = shownToggleState(toggleOf(element));
  }

  // State 0 "Plain" is compressedOutput 0, state 1 "Compressed" is 1.
  static PoXtElementData* createCompression(int mask, unsigned long type) {
    return withID(new PoXtToggleButtonData("Compression :", 1, "Plain", "Compressed"), mask,
                  type);
  }
  static void updateCompression(void* data, PoXtElementData* element) {
    toggleOf(element)->setState(output(stateOf(data))->compressedOutput);
  }
  static void compressionChanged(PoMonitorState* monitor, PoXtElementData* element) {
    output(monitor)->compressedOutput = shownToggleState(toggleOf(element));
  }

public:
  // Row k for item bit k (after the functions it names).
  static constexpr ItemRow rows[] = {
      {COLOR_ITEM, createColor, updateColor, colorChanged},
      {COMPRESSION_ITEM, createCompression, updateCompression, compressionChanged},
  };
};

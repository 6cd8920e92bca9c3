// The PostScript format item: the "Color :" toggle between black-and-white and coloured output.
#include "formats/PSItems.h"

#include "monitor/PoPrintMonitorAccess.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizePSAction.h"

namespace {

// Fetched anew on every call, so the item follows the current action.
SoPSVectorOutput* outputOf(PoPrintMonitor* monitor) {
  return static_cast<SoVectorizePSAction*>(PoPrintMonitorAccess::action(monitor))->getOutput();
}

PoXtElementData* createColor(int itemMask, unsigned long idType) {
  auto* toggle = new PoXtToggleButtonData("Color :", 1, "Black/White", "Colored");
  toggle->setID(static_cast<int>(itemMask | idType));
  return toggle;
}

// State 0 "Black/White" is coloredOutput 0, state 1 "Colored" is 1.
void updateColor(void* data, PoXtElementData* element) {
  static_cast<PoXtToggleButtonData*>(element)->setState(
      outputOf(static_cast<PoPrintMonitor*>(data))->coloredOutput);
}

void colorChanged(PoPrintMonitor* monitor, PoXtElementData* element) {
  outputOf(monitor)->coloredOutput = static_cast<PoXtToggleButtonData*>(element)->getState();
}

constexpr ItemRow psItems[] = {{PS_COLOR_ITEM, createColor, updateColor, colorChanged}};
static_assert(std::size(psItems) == NUM_PS_ITEMS, "one row per PostScript item bit");
constexpr ItemArrays<NUM_PS_ITEMS> arrays = itemArraysOf(psItems);

// The "Colored" column is plain: no toggle in any presentation.
void initPSColumn(menuColumn* column, PoPrintMonitor::Presentation, const char* toggleName) {
  column->setToggleName(toggleName);
  column->setCreationArray(arrays.creation.data());
  column->setUpdateArray(arrays.update.data());
  column->toggleShown = 0;
  column->toggleHidden = 0;
  column->unfolded = 0;
}

}  // namespace

const ItemArrays<NUM_PS_ITEMS> psItemArrays = arrays;
const FormatColumnDesc psFormatColumns[1] = {{0x1, "Colored", initPSColumn}};

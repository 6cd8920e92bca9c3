// The PostScript format item: the "Color :" toggle between black-and-white and coloured output.
#include "formats/PSItems.h"

#include "items/ItemID.h"
#include "items/PoMonitorState.h"
#include "items/PoShownValue.h"
#include "items/PoUsageCheck.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizePSAction.h"

namespace {

// Fetched anew on every call, so the item follows the current action.
SoPSVectorOutput* outputOf(PoMonitorState* monitor) {
  return psActionOf(monitor)->getOutput();
}

PoXtElementData* createColor(int itemMask, unsigned long idType) {
  auto* toggle = new PoXtToggleButtonData("Color :", 1, "Black/White", "Colored");
  toggle->setID(PoItemID::make(itemMask, idType));
  return toggle;
}

// State 0 "Black/White" is coloredOutput 0; state 1 "Colored", and every
// other state a view may give the toggle (it shows "Colored"), is 1.
void updateColor(void* data, PoXtElementData* element) {
  static_cast<PoXtToggleButtonData*>(element)->setState(
      outputOf(stateOf(data))->coloredOutput);
}

void colorChanged(PoMonitorState* monitor, PoXtElementData* element) {
  outputOf(monitor)->coloredOutput = shownToggleState(static_cast<PoXtToggleButtonData*>(element));
}

constexpr ItemRow psItems[] = {{PS_COLOR_ITEM, createColor, updateColor, colorChanged}};
static_assert(std::size(psItems) == NUM_PS_ITEMS, "one row per PostScript item bit");
constexpr ItemArrays<NUM_PS_ITEMS> arrays = itemArraysOf(psItems);

// The "Colored" column is plain: no toggle in any presentation.
constexpr ColumnRow psColumns[] = {{0x1, "Colored", false}};
static_assert(columnsCoverItems(psColumns, NUM_PS_ITEMS), "each PostScript item in one column");

}  // namespace

const ColumnFamily psItemFamily = columnFamilyOf(PoItemID::PS_TYPE, arrays, psColumns);

SoVectorizePSAction* psActionOf(PoMonitorState* monitor) {
  return checkedActionCast<SoVectorizePSAction>(
      monitor->action(), "the action of a PostScript monitor must be an SoVectorizePSAction");
}

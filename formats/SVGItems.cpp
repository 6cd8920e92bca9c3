// The SVG format items: colour or grey levels, and plain or gzip-compressed (.svgz) XML.
#include "formats/SVGItems.h"

#include "items/ItemID.h"
#include "items/PoMonitorState.h"
#include "items/PoShownValue.h"
#include "items/PoUsageCheck.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizeSVGAction.h"

namespace {

// Fetched anew on every call, so the items follow the current action.
SoSVGVectorOutput* outputOf(void* monitor) { return svgActionOf(stateOf(monitor))->getOutput(); }

PoXtToggleButtonData* toggleOf(PoXtElementData* element) {
  return static_cast<PoXtToggleButtonData*>(element);
}

PoXtElementData* withID(PoXtToggleButtonData* toggle, int itemMask, unsigned long idType) {
  toggle->setID(PoItemID::make(itemMask, idType));
  return toggle;
}

// As the PostScript monitor's: state 0 "Black/White" is coloredOutput 0,
// state 1 "Colored" is 1.
PoXtElementData* createColor(int mask, unsigned long type) {
  return withID(new PoXtToggleButtonData("Color :", 1, "Black/White", "Colored"), mask, type);
}
void updateColor(void* data, PoXtElementData* element) {
  toggleOf(element)->setState(outputOf(data)->coloredOutput);
}
void colorChanged(PoMonitorState* monitor, PoXtElementData* element) {
  outputOf(monitor)->coloredOutput = shownToggleState(toggleOf(element));
}

// State 0 "Plain" is compressedOutput 0, state 1 "Compressed" is 1.
PoXtElementData* createCompression(int mask, unsigned long type) {
  return withID(new PoXtToggleButtonData("Compression :", 1, "Plain", "Compressed"), mask, type);
}
void updateCompression(void* data, PoXtElementData* element) {
  toggleOf(element)->setState(outputOf(data)->compressedOutput);
}
void compressionChanged(PoMonitorState* monitor, PoXtElementData* element) {
  outputOf(monitor)->compressedOutput = shownToggleState(toggleOf(element));
}

constexpr ItemRow svgItems[] = {
    {SVG_COLOR_ITEM, createColor, updateColor, colorChanged},
    {SVG_COMPRESSION_ITEM, createCompression, updateCompression, compressionChanged},
};
static_assert(std::size(svgItems) == NUM_SVG_ITEMS, "one row per SVG item bit");
constexpr ItemArrays<NUM_SVG_ITEMS> arrays = itemArraysOf(svgItems);

// The "SVG" column folds like the foldable base columns.
constexpr ColumnRow svgColumns[] = {{0x3, "SVG", true}};
static_assert(columnsCoverItems(svgColumns, NUM_SVG_ITEMS), "each SVG item in one column");

}  // namespace

const ColumnFamily svgItemFamily = columnFamilyOf(PoItemID::SVG_TYPE, arrays, svgColumns);

SoVectorizeSVGAction* svgActionOf(PoMonitorState* monitor) {
  return checkedActionCast<SoVectorizeSVGAction>(
      monitor->action(), "the action of a SVG monitor must be an SoVectorizeSVGAction");
}

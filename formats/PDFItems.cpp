// The PDF format items: colour or grey levels, and the page's drawing deflated or plain.
#include "formats/PDFItems.h"

#include "items/ItemID.h"
#include "items/PoMonitorState.h"
#include "items/PoShownValue.h"
#include "items/PoUsageCheck.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizePDFAction.h"

namespace {

// Fetched anew on every call, so the items follow the current action.
SoPDFVectorOutput* outputOf(void* monitor) { return pdfActionOf(stateOf(monitor))->getOutput(); }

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

constexpr ItemRow pdfItems[] = {
    {PDF_COLOR_ITEM, createColor, updateColor, colorChanged},
    {PDF_COMPRESSION_ITEM, createCompression, updateCompression, compressionChanged},
};
static_assert(std::size(pdfItems) == NUM_PDF_ITEMS, "one row per PDF item bit");
constexpr ItemArrays<NUM_PDF_ITEMS> arrays = itemArraysOf(pdfItems);

// The "PDF" column folds like the foldable base columns.
constexpr ColumnRow pdfColumns[] = {{0x3, "PDF", true}};
static_assert(columnsCoverItems(pdfColumns, NUM_PDF_ITEMS), "each PDF item in one column");

}  // namespace

const ColumnFamily pdfItemFamily = columnFamilyOf(PoItemID::PDF_TYPE, arrays, pdfColumns);

SoVectorizePDFAction* pdfActionOf(PoMonitorState* monitor) {
  return checkedActionCast<SoVectorizePDFAction>(
      monitor->action(), "the action of a PDF monitor must be an SoVectorizePDFAction");
}

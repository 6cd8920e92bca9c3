// The CGM format items: encoding, version and colour mode of the CGM output.
#include "formats/CGMItems.h"

#include "items/ItemID.h"
#include "items/PoMonitorState.h"
#include "items/PoNumericField.h"
#include "items/PoUsageCheck.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizeCGMAction.h"

namespace {

// Fetched anew on every call, so the items follow the current action.
SoCGMVectorOutput* outputOf(void* monitor) { return cgmActionOf(stateOf(monitor))->getOutput(); }

// Stamps a new element with its item mask and family type, and returns it as the base pointer that
// the create functions of the table hand out.
template <class Element>
PoXtElementData* withID(Element* element, int itemMask, unsigned long idType) {
  element->setID(PoItemID::make(itemMask, idType));
  return element;
}

// The cast is unchecked: it holds because each row pairs its update and change functions with the
// create function that made the toggle.
PoXtToggleButtonData* toggleOf(PoXtElementData* element) {
  return static_cast<PoXtToggleButtonData*>(element);
}

// Each toggle's first text stands for its flag set.
PoXtElementData* createTextMode(int mask, unsigned long type) {
  return withID(new PoXtToggleButtonData("Text mode :", 1, "Binary", "Clear text"), mask, type);
}
// The state is the flag inverted: binaryEncoding 0 gives state 1, "Clear text", and any other
// value gives state 0, "Binary".
void updateTextMode(void* data, PoXtElementData* element) {
  toggleOf(element)->setState(outputOf(data)->binaryEncoding == 0 ? 1 : 0);
}
// The inverse of updateTextMode: state 0 stores 1, and any other state stores 0.
void textModeChanged(PoMonitorState* monitor, PoXtElementData* element) {
  outputOf(monitor)->binaryEncoding = toggleOf(element)->getState() == 0 ? 1 : 0;
}

PoXtElementData* createColorMode(int mask, unsigned long type) {
  return withID(new PoXtToggleButtonData("Color Mode :", 1, "Indexed", "Direct"), mask, type);
}
// Inverted like the text mode: indexedColor 1 shows state 0, "Indexed", and 0 shows state 1,
// "Direct".
void updateColorMode(void* data, PoXtElementData* element) {
  toggleOf(element)->setState(outputOf(data)->indexedColor == 0 ? 1 : 0);
}
void colorModeChanged(PoMonitorState* monitor, PoXtElementData* element) {
  outputOf(monitor)->indexedColor = toggleOf(element)->getState() == 0 ? 1 : 0;
}

// Any integer is taken; the output writes the nearest version it knows.
PoXtElementData* createVersion(int mask, unsigned long type) {
  return withID(new PoXtEditTextData("Version :", nullptr, 10), mask, type);
}
void updateVersion(void* data, PoXtElementData* element) {
  formatIntField(static_cast<PoXtEditTextData*>(element), outputOf(data)->cgmVersion);
}
// The output is written only when readIntField reports success, so a text it rejects leaves the
// earlier version in force.
void versionChanged(PoMonitorState* monitor, PoXtElementData* element) {
  SoCGMVectorOutput* output = outputOf(monitor);
  int version = output->cgmVersion;
  if (readIntField(static_cast<PoXtEditTextData*>(element), version)) output->cgmVersion = version;
}

// A new CGMItem needs a row here, in the enum's order, and a bit in the column mask below. The
// first assert compares only the number of rows.
constexpr ItemRow cgmItems[] = {
    {CGM_TEXT_MODE_ITEM, createTextMode, updateTextMode, textModeChanged},
    {CGM_VERSION_ITEM, createVersion, updateVersion, versionChanged},
    {CGM_COLOR_MODE_ITEM, createColorMode, updateColorMode, colorModeChanged},
};
static_assert(std::size(cgmItems) == NUM_CGM_ITEMS, "one row per CGM item bit");
constexpr ItemArrays<NUM_CGM_ITEMS> arrays = itemArraysOf(cgmItems);

// The "CGM" column folds like the foldable base columns.
constexpr ColumnRow cgmColumns[] = {{0x7, "CGM", true}};
// The mask 0x7 is 1 + 2 + 4, the bits of items 0 to 2. A fourth item would need bit 0x8, here or
// in another column.
static_assert(columnsCoverItems(cgmColumns, NUM_CGM_ITEMS), "each CGM item in one column");

}  // namespace

// A const at namespace scope is local to its file by default; the extern declaration in the header
// makes this one visible to the monitor.
const ColumnFamily cgmItemFamily = columnFamilyOf(PoItemID::CGM_TYPE, arrays, cgmColumns);

// Runs again at each item update, item edit and file write, so an action given later through
// setAction is checked when it is next used.
SoVectorizeCGMAction* cgmActionOf(PoMonitorState* monitor) {
  return checkedActionCast<SoVectorizeCGMAction>(
      monitor->action(), "the action of a CGM monitor must be an SoVectorizeCGMAction");
}

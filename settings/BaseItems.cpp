// The base items: each item's element factory, updater (action to element) and handler (element to action).
#include "settings/BaseItems.h"

#include <array>

#include "editors/ColorEditorItems.h"
#include "editors/PenDescription.h"
#include "items/ItemID.h"
#include "items/PoLengthUnits.h"
#include "items/PoMonitorState.h"
#include "items/PoNumericField.h"
#include "items/PoShownValue.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "toolkit/PoXtTriggerButtonData.h"
#include "vectorize/SoVectorizeAction.h"

namespace {

using Unit = SoVectorizeAction::DimensionUnit;

// Ties the settings of a SoVectorizeAction to the panel elements that show and edit them. Each row
// of baseItems gives an item a factory that makes its element, an updater that copies the action's
// value into it and a handler that takes an edit back. Updaters get a void* that stateOf turns
// into the monitor state, while handlers get the state itself. Lengths pass through the unit held
// in that state, so the action need not know what the panel shows. Enum order, table rows and
// column masks all speak of the same item bits and have to change together.
SoVectorizeAction* actionOf(PoMonitorState* m) { return m->action(); }
// The state keeps the unit as a plain int that is also the entry index of the "Unit :" choice, so
// the enum's values and the order of unitTexts must agree.
Unit unitOf(PoMonitorState* m) { return static_cast<Unit>(m->dimensionUnit()); }

template <class Element>
PoXtElementData* withID(Element* element, int itemMask, unsigned long idType) {
  // The mask and type make up the ID by which an element is known. Labels would not do: both
  // colour editor buttons are labelled "Color Editor :".
  element->setID(PoItemID::make(itemMask, idType));
  return element;
}

// --- factories -------------------------------------------------------------

PoXtElementData* createChoice(const char* label, int count, const char* const* texts,
                              int selected, int mask, unsigned long type) {
  // count has to be the length of texts; the array decays to a pointer on the way here, so nothing
  // checks it.
  return withID(new PoXtChoiceButtonData(label, count, texts, selected), mask, type);
}

PoXtElementData* createNumberField(const char* label, int mask, unsigned long type) {
  // The field starts without a text; its updater writes the number with formatFloatField.
  return withID(new PoXtEditTextData(label, nullptr, 10), mask, type);
}

// first is the text of state 0 and second that of state 1. The updaters and handlers count on
// this: "Visible" and "Color" are state 0 although they stand for a setting that is on, so those
// two toggles map 0 to on and 1 to off.
PoXtElementData* createToggle(const char* label, const char* first, const char* second, int mask,
                              unsigned long type) {
  return withID(new PoXtToggleButtonData(label, 1, first, second), mask, type);
}

PoXtElementData* createShowButton(const char* label, int mask, unsigned long type) {
  return withID(new PoXtTriggerButtonData(label, "Show"), mask, type);
}

PoXtElementData* createSlider(const char* label, int mask, unsigned long type) {
  // These limits do not depend on the item. The updaters replace them, with 0 .. 10 mm in the
  // current unit for the nominal width and 0 .. 20 for the miter limit.
  return withID(new PoXtRealSliderData(label, 0, 1, 0, 1), mask, type);
}

// The position is the unit's number: unitChanged stores the chosen index as the dimension unit,
// and createUnit starts at entry 1, "Millimeters". A reordered list would rescale every length
// shown.
const char* const unitTexts[] = {"Inchs", "Millimeters", "Meters"};
// In this list and the two below, writeChoice casts the chosen index straight to the action's
// enum, so an entry may be renamed freely but not moved.
const char* const colorTranslationTexts[] = {"Reverse only black&white", "As is", "Reverse"};
const char* const lineEndTexts[] = {"Butt", "Square", "Triangular", "Round"};
const char* const lineJoinsTexts[] = {"None", "Mitered", "Mitered beveled", "Triangular",
                                      "Rounded"};

PoXtElementData* createUnit(int m, unsigned long t) {
  return createChoice("Unit :", 3, unitTexts, 1, m, t);
}
PoXtElementData* createWidth(int m, unsigned long t) { return createNumberField("Width :", m, t); }
PoXtElementData* createHeight(int m, unsigned long t) {
  return createNumberField("Height :", m, t);
}
PoXtElementData* createPosX(int m, unsigned long t) { return createNumberField("Pos X :", m, t); }
PoXtElementData* createPosY(int m, unsigned long t) { return createNumberField("Pos Y :", m, t); }
PoXtElementData* createOrientation(int m, unsigned long t) {
  return createToggle("Orientation :", "Portrait", "Landscape", m, t);
}
PoXtElementData* createBorderWidth(int m, unsigned long t) {
  return createNumberField("Border Width :", m, t);
}
// Serves two rows, border and background colour; what a press opens is decided by the handler in
// the row.
PoXtElementData* createColorEditorButton(int m, unsigned long t) {
  return createShowButton("Color Editor :", m, t);
}
PoXtElementData* createBackground(int m, unsigned long t) {
  return createToggle("Background :", "Visible", "Invisible", m, t);
}
PoXtElementData* createNominalWidth(int m, unsigned long t) {
  return createSlider("Nominal width :", m, t);
}
PoXtElementData* createColorTranslation(int m, unsigned long t) {
  return createChoice("Color translation :", 3, colorTranslationTexts, 0, m, t);
}
PoXtElementData* createLineEnd(int m, unsigned long t) {
  return createChoice("Line End :", 4, lineEndTexts, 0, m, t);
}
PoXtElementData* createLineJoins(int m, unsigned long t) {
  return createChoice("Line Joins :", 5, lineJoinsTexts, 0, m, t);
}
PoXtElementData* createMiterLimit(int m, unsigned long t) {
  return createSlider("Miter Limit :", m, t);
}
PoXtElementData* createPenDescription(int m, unsigned long t) {
  return createShowButton("Pen Description :", m, t);
}
PoXtElementData* createColorPriority(int m, unsigned long t) {
  return createToggle("Priority :", "Color", "Width", m, t);
}

// --- length pairs: drawing size and start position ----------------------------

// One of the two pairs of lengths, and which of its components an item edits.
struct LengthPair {
  // Pointers to the action's member functions. Both take the unit, so the conversion to and from
  // millimetres is left to the action.
  SbVec2f (SoVectorizeAction::*get)(Unit) const;
  void (SoVectorizeAction::*set)(const SbVec2f&, Unit);
  // Index into the SbVec2f: 0 for width or x, 1 for height or y.
  int component;
};

// Width and height share one getter and setter, as do the two positions below; the component alone
// tells the items apart.
constexpr LengthPair widthPair{&SoVectorizeAction::getDrawingDimensions,
                               &SoVectorizeAction::setDrawingDimensions, 0};
constexpr LengthPair heightPair{&SoVectorizeAction::getDrawingDimensions,
                                &SoVectorizeAction::setDrawingDimensions, 1};
constexpr LengthPair posXPair{&SoVectorizeAction::getStartPosition,
                              &SoVectorizeAction::setStartPosition, 0};
constexpr LengthPair posYPair{&SoVectorizeAction::getStartPosition,
                              &SoVectorizeAction::setStartPosition, 1};

// Fetches the pair in the current unit and prints one component: a drawing 190 mm wide reads
// 190.000000 in millimetres and 7.480315 in inches, 190 / 25.4.
void showLength(const LengthPair& pair, void* data, PoXtElementData* element) {
  PoMonitorState* m = stateOf(data);
  SbVec2f value = (actionOf(m)->*pair.get)(unitOf(m));
  formatFloatField(static_cast<PoXtEditTextData*>(element), value[pair.component]);
}

// Reads the pair, replaces one component and writes the whole pair back, so
// that the other component stays as it was. A pair that would not be finite
// in millimetres, where the action keeps it, is refused like text without a
// number: the field shows the current value again.
void writeLength(const LengthPair& pair, PoMonitorState* m, PoXtElementData* element) {
  SoVectorizeAction* action = actionOf(m);
  auto* field = static_cast<PoXtEditTextData*>(element);
  SbVec2f value = (action->*pair.get)(unitOf(m));
  // Saved first because readFloatField puts the number it reads straight into value.
  const float current = value[pair.component];
  // Leaves before the setter, so a text without a number does not touch the action.
  if (!readFloatField(field, value[pair.component])) return;
  // A float that is finite in a large unit can overflow in millimetres: 1e36 m is 1e39 mm, past
  // the largest float of about 3.4e38. Both components are tested because the setter below writes
  // both.
  if (!isFiniteInMillimetres(value[0], m->dimensionUnit()) ||
      !isFiniteInMillimetres(value[1], m->dimensionUnit())) {
    formatFloatField(field, current);
    return;
  }
  (action->*pair.set)(value, unitOf(m));
}

// These eight functions only bind a pair, giving showLength and writeLength the signatures the
// table's rows need.
void updateWidth(void* d, PoXtElementData* e) { showLength(widthPair, d, e); }
void updateHeight(void* d, PoXtElementData* e) { showLength(heightPair, d, e); }
void updatePosX(void* d, PoXtElementData* e) { showLength(posXPair, d, e); }
void updatePosY(void* d, PoXtElementData* e) { showLength(posYPair, d, e); }
void widthChanged(PoMonitorState* m, PoXtElementData* e) { writeLength(widthPair, m, e); }
void heightChanged(PoMonitorState* m, PoXtElementData* e) { writeLength(heightPair, m, e); }
void posXChanged(PoMonitorState* m, PoXtElementData* e) { writeLength(posXPair, m, e); }
void posYChanged(PoMonitorState* m, PoXtElementData* e) { writeLength(posYPair, m, e); }

// --- unit --------------------------------------------------------------------

void updateUnit(void* data, PoXtElementData* element) {
  static_cast<PoXtChoiceButtonData*>(element)->setSelectedItem(
      stateOf(data)->dimensionUnit());
}

// A unit change writes nothing to the action: the lengths are shown again in
// the new unit. The pen dialog's width is among them even when the "Pen
// Description :" button, whose refresh rewrites it, is filtered out: a width
// left in the old unit would be read back in the new one. A choice of no
// entry is refused: the current unit is shown again.
void unitChanged(PoMonitorState* m, PoXtElementData* element) {
  auto* choice = static_cast<PoXtChoiceButtonData*>(element);
  int unit = m->dimensionUnit();
  // On success unit holds the index of the chosen entry; on failure the state's own unit is
  // selected again and nothing is refreshed.
  if (!shownEntry(choice, unit)) {
    choice->setSelectedItem(m->dimensionUnit());
    return;
  }
  // The new unit has to be in place before the refresh, since the updaters ask the state for it.
  // With 254 mm in the action, the width field then reads 10.000000 in inches.
  m->setDimensionUnit(unit);
  m->refresh();
  refreshPenWidth(m);
}

// --- orientation, background, colour priority: toggles -------------------------

void updateOrientation(void* data, PoXtElementData* element) {
  // The action's enum value is used directly as the toggle state, so portrait has to be 0.
  static_cast<PoXtToggleButtonData*>(element)->setState(
      actionOf(stateOf(data))->getOrientation());
}

// Every state but 0 shows "Landscape".
void orientationChanged(PoMonitorState* m, PoXtElementData* element) {
  actionOf(m)->setOrientation(static_cast<SoVectorizeAction::Orientation>(
      shownToggleState(static_cast<PoXtToggleButtonData*>(element))));
}

// State 0 "Visible" is the background on.
void updateBackground(void* data, PoXtElementData* element) {
  SbColor color;
  // The return value is the on/off flag; the colour comes back through the pointer and is not
  // needed here.
  int on = actionOf(stateOf(data))->getBackgroundColor(&color);
  static_cast<PoXtToggleButtonData*>(element)->setState(on ? 0 : 1);
}

// The colour goes back unchanged, so switching off and on keeps it.
void backgroundChanged(PoMonitorState* m, PoXtElementData* element) {
  SbColor color;
  // Called for the colour alone, since setBackgroundColor takes flag and colour together.
  actionOf(m)->getBackgroundColor(&color);
  int state = shownToggleState(static_cast<PoXtToggleButtonData*>(element));
  actionOf(m)->setBackgroundColor(state == 0 ? 1 : 0, color);
}

// State 0 "Color" is colour priority on.
void updateColorPriority(void* data, PoXtElementData* element) {
  static_cast<PoXtToggleButtonData*>(element)->setState(
      actionOf(stateOf(data))->getColorPriority() ? 0 : 1);
}

void colorPriorityChanged(PoMonitorState* m, PoXtElementData* element) {
  int state = shownToggleState(static_cast<PoXtToggleButtonData*>(element));
  // Turns the state back with the same inversion as updateColorPriority: 0 becomes 1 and the other
  // state 0. The two must stay opposites, or each refresh would flip the setting.
  actionOf(m)->setColorPriority(state == 0 ? 1 : 0);
}

// --- border width: no unit -------------------------------------------------------

void updateBorderWidth(void* data, PoXtElementData* element) {
  float width = 0;
  SbColor color;
  // Width and colour come in one call; the colour is edited through its own button and is ignored
  // here.
  actionOf(stateOf(data))->getBorder(&width, &color);
  formatFloatField(static_cast<PoXtEditTextData*>(element), width);
}

void borderWidthChanged(PoMonitorState* m, PoXtElementData* element) {
  float width = 0;
  SbColor color;
  // Fetches the colour that has to go back with the new width. The number is passed on as typed,
  // without a conversion: 2 stays 2 with the unit set to inches.
  actionOf(m)->getBorder(&width, &color);
  if (readFloatField(static_cast<PoXtEditTextData*>(element), width))
    actionOf(m)->setBorder(width, color);
}

// --- sliders -----------------------------------------------------------------------

// The value goes in before the range: the range is 0 .. 10 mm in the current
// unit, and setLimit brings a value beyond it back within.
void updateNominalWidth(void* data, PoXtElementData* element) {
  PoMonitorState* m = stateOf(data);
  const double scale = millimetresPerUnit(m->dimensionUnit());
  auto* slider = static_cast<PoXtRealSliderData*>(element);
  slider->setValue(actionOf(m)->getNominalWidth(unitOf(m)));
  // Divides the millimetres by those in one unit: 10 / 25.4 gives an end of 0.39370078 in inches,
  // 10 / 1000 gives 0.01 in metres.
  slider->setLimit(0, static_cast<float>(10 / scale));
}

// The sliders' settings are their values as shown: within their ranges.
void nominalWidthChanged(PoMonitorState* m, PoXtElementData* element) {
  // The slider's number is in the current unit and goes to the action with that unit: 0.1 in
  // inches arrives as 2.54 mm.
  actionOf(m)->setNominalWidth(shownSliderValue(static_cast<PoXtRealSliderData*>(element)),
                               unitOf(m));
}

void updateMiterLimit(void* data, PoXtElementData* element) {
  auto* slider = static_cast<PoXtRealSliderData*>(element);
  // The miter limit has no unit, so its range is fixed and a change of unit leaves it alone.
  slider->setLimit(0, 20);
  slider->setValue(actionOf(stateOf(data))->getMiterLimit());
}

void miterLimitChanged(PoMonitorState* m, PoXtElementData* element) {
  actionOf(m)->setMiterLimit(shownSliderValue(static_cast<PoXtRealSliderData*>(element)));
}

// --- choices: the entry index is the action's value --------------------------------

void select(PoXtElementData* element, int index) {
  // The cast is unchecked: this may be called only for items whose factory is one of the
  // createChoice callers.
  static_cast<PoXtChoiceButtonData*>(element)->setSelectedItem(index);
}

// The entry chosen, written with set; a choice of no entry is refused and the
// current setting is chosen again.
template <class Value>
void writeChoice(PoMonitorState* m, PoXtElementData* element,
                 Value (SoVectorizeAction::*get)() const,
                 void (SoVectorizeAction::*set)(Value)) {
  int index = 0;
  if (!shownEntry(static_cast<PoXtChoiceButtonData*>(element), index)) {
    // Shows the action's value again; the enum converts to the entry index by itself.
    select(element, (actionOf(m)->*get)());
    return;
  }
  (actionOf(m)->*set)(static_cast<Value>(index));
}

void updateColorTranslation(void* data, PoXtElementData* element) {
  select(element, actionOf(stateOf(data))->getColorTranslationMethod());
}
void colorTranslationChanged(PoMonitorState* m, PoXtElementData* element) {
  // Value is deduced from getter and setter alike, so the two have to use the same enum type.
  writeChoice(m, element, &SoVectorizeAction::getColorTranslationMethod,
              &SoVectorizeAction::setColorTranslationMethod);
}
void updateLineEnd(void* data, PoXtElementData* element) {
  select(element, actionOf(stateOf(data))->getLineEndStyle());
}
void lineEndChanged(PoMonitorState* m, PoXtElementData* element) {
  writeChoice(m, element, &SoVectorizeAction::getLineEndStyle,
              &SoVectorizeAction::setLineEndStyle);
}
void updateLineJoins(void* data, PoXtElementData* element) {
  select(element, actionOf(stateOf(data))->getLineJoinsStyle());
}
void lineJoinsChanged(PoMonitorState* m, PoXtElementData* element) {
  writeChoice(m, element, &SoVectorizeAction::getLineJoinsStyle,
              &SoVectorizeAction::setLineJoinsStyle);
}

// --- the table ---------------------------------------------------------------------

// The editor buttons' functions take the button itself.
template <void (*handler)(PoMonitorState*, PoXtTriggerButtonData*)>
void buttonHandler(PoMonitorState* m, PoXtElementData* element) {
  // The function is a template argument, so each use yields a plain function with the signature a
  // row takes, and the cast stays in one place.
  handler(m, static_cast<PoXtTriggerButtonData*>(element));
}
template <void (*updater)(void*, PoXtTriggerButtonData*)>
void buttonUpdater(void* data, PoXtElementData* element) {
  updater(data, static_cast<PoXtTriggerButtonData*>(element));
}

// One row per item, in the order of the enum: bit, factory, updater, handler. Updaters and
// handlers cast the element to the type their row's factory makes without a check, so the
// functions of a row must fit each other.
constexpr ItemRow baseItems[] = {
    {UNIT_ITEM, createUnit, updateUnit, unitChanged},
    {WIDTH_ITEM, createWidth, updateWidth, widthChanged},
    {HEIGHT_ITEM, createHeight, updateHeight, heightChanged},
    {POS_X_ITEM, createPosX, updatePosX, posXChanged},
    {POS_Y_ITEM, createPosY, updatePosY, posYChanged},
    {ORIENTATION_ITEM, createOrientation, updateOrientation, orientationChanged},
    {BORDER_WIDTH_ITEM, createBorderWidth, updateBorderWidth, borderWidthChanged},
    {BORDER_COLOR_ITEM, createColorEditorButton, buttonUpdater<updateBorderEditorTrigger>,
     buttonHandler<borderEditorTriggered>},
    {BACKGROUND_ITEM, createBackground, updateBackground, backgroundChanged},
    {BACKGROUND_COLOR_ITEM, createColorEditorButton, buttonUpdater<updateBackgroundEditorTrigger>,
     buttonHandler<backgroundEditorTriggered>},
    {NOMINAL_WIDTH_ITEM, createNominalWidth, updateNominalWidth, nominalWidthChanged},
    {COLOR_TRANSLATION_ITEM, createColorTranslation, updateColorTranslation,
     colorTranslationChanged},
    {LINE_END_ITEM, createLineEnd, updateLineEnd, lineEndChanged},
    {LINE_JOINS_ITEM, createLineJoins, updateLineJoins, lineJoinsChanged},
    {MITER_LIMIT_ITEM, createMiterLimit, updateMiterLimit, miterLimitChanged},
    {PEN_DESCRIPTION_ITEM, createPenDescription, buttonUpdater<updatePenDialogTrigger>,
     buttonHandler<penDialogTriggered>},
    {COLOR_PRIORITY_ITEM, createColorPriority, updateColorPriority, colorPriorityChanged},
};
// Stops the build when an enumerator is added without a row, or a row without an enumerator.
static_assert(std::size(baseItems) == NUM_BASE_ITEMS, "one row per base item bit");

constexpr ItemArrays<NUM_BASE_ITEMS> arrays = itemArraysOf(baseItems);

// The first number is a mask of item bits: 0x1e is bits 1 to 4, width to Pos Y, and 0x7c00 bits 10
// to 14, nominal width to miter limit. The flag says whether the column folds; it is set for the
// columns with more than one item.
constexpr ColumnRow baseColumns[] = {
    {0x1, "Unit", false},
    {0x1e, "Geometry", true},
    {0x20, "Orientation", false},
    {0xc0, "Border", true},
    {0x300, "Background", true},
    {0x7c00, "Printing Control", true},
    {0x8000, "Pen description", false},
    {0x10000, "Color priority", false},
};
// Together the masks make 0x1ffff, the seventeen bits 0 to 16, with no bit in two columns.
static_assert(columnsCoverItems(baseColumns, NUM_BASE_ITEMS), "each base item in one column");

}  // namespace

// A namespace-scope const would be local to its source; the extern declaration in the header is
// what lets others link to it.
const ColumnFamily baseItemFamily = columnFamilyOf(PoItemID::BASE_TYPE, arrays, baseColumns);

// The base columns and their initialisers.
#include "monitor/BaseColumns.h"

#include "settings/BaseItems.h"
#include "toolkit/menuColumn.h"

// Describes the base columns in three parallel arrays, where entry k gives the name, item mask and
// initialiser of column k, so a change of order must be made in all three. The initialisers give
// each column the same full creation and update arrays.
const char* const baseColumnNames[numBaseColumns] = {
    "Unit", "Geometry", "Orientation", "Border", "Background", "Printing Control",
    "Pen description", "Color priority"};

// The masks share no bit and together cover bits 0 to 16. 0x1e, for instance, holds bits 1 to 4,
// the four items of "Geometry".
const unsigned long baseColumnMasks[numBaseColumns] = {0x1,   0x1e,   0x20,   0xc0,
                                                       0x300, 0x7c00, 0x8000, 0x10000};

PoColumnInitFunc* const baseColumnInits[numBaseColumns] = {
    initPlainColumn,    initFoldableColumn, initPlainColumn, initFoldableColumn,
    initFoldableColumn, initFoldableColumn, initPlainColumn, initPlainColumn};

void setFoldableFlags(menuColumn* column, PoPrintMonitor::Presentation presentation) {
  // Each branch sets all three flags, so nothing remains from an earlier presentation.
  if (presentation == PoPrintMonitor::FLAT) {
    column->toggleShown = 0;
    column->unfolded = 0;
    column->toggleHidden = 1;
  } else {
    column->toggleHidden = 0;
    column->toggleShown = 1;
    column->unfolded = presentation == PoPrintMonitor::FOLDED ? 0 : 1;
  }
}

void initFoldableColumn(menuColumn* column, PoPrintMonitor::Presentation presentation,
                        const char* toggleName) {
  column->setToggleName(toggleName);
  column->setCreationArray(baseCreationArray.data());
  column->setUpdateArray(baseUpdateArray.data());
  setFoldableFlags(column, presentation);
}

// The presentation is ignored, but the parameter must stay to match PoColumnInitFunc.
void initPlainColumn(menuColumn* column, PoPrintMonitor::Presentation, const char* toggleName) {
  column->setToggleName(toggleName);
  column->setCreationArray(baseCreationArray.data());
  column->setUpdateArray(baseUpdateArray.data());
  column->toggleHidden = 0;
  column->toggleShown = 0;
  column->unfolded = 0;
}

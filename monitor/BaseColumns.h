// The eight base columns: toggle names, item masks and initialisers, in column order.
#pragma once

#include "monitor/PoPrintMonitor.h"

class menuColumn;

typedef void PoColumnInitFunc(menuColumn* column, PoPrintMonitor::Presentation presentation,
                              const char* toggleName);

// Sets the three presentation flags of a foldable column for a presentation.
void setFoldableFlags(menuColumn* column, PoPrintMonitor::Presentation presentation);

void initFoldableColumn(menuColumn* column, PoPrintMonitor::Presentation presentation,
                        const char* toggleName);
void initPlainColumn(menuColumn* column, PoPrintMonitor::Presentation presentation,
                     const char* toggleName);

constexpr int numBaseColumns = 8;
extern const char* const baseColumnNames[numBaseColumns];
extern const unsigned long baseColumnMasks[numBaseColumns];
extern PoColumnInitFunc* const baseColumnInits[numBaseColumns];

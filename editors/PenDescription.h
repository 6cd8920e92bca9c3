// The pen description dialog: the number of pens and each pen's width and colour, edited in the action's pen table.
#pragma once

#include "toolkit/PoXtDialog.h"

class PoPrintMonitor;
class PoXtTriggerButtonData;
class SbColor;

// The most pens a table may have: no plotter has more, and the count sizes
// the arrays of every edit.
constexpr int maxPenCount = 256;

void buildPenDialog(PoPrintMonitor* monitor);
void setPenNumber(PoPrintMonitor* monitor, int count);
void updatePenElements(PoPrintMonitor* monitor, int count, const SbColor* colors,
                       const float* widths);
void showCurrentPen(PoPrintMonitor* monitor);
void refreshPenWidth(PoPrintMonitor* monitor);

void penNumberCallback(void* monitor, PoXtDialog::PoXtDialogDataCB* record);
void currentPenCallback(void* monitor, PoXtDialog::PoXtDialogDataCB* record);
void penWidthCallback(void* monitor, PoXtDialog::PoXtDialogDataCB* record);
void penColorCallback(void* monitor, void* color);

// Handler and updater of the "Pen Description :" button.
void penDialogTriggered(PoPrintMonitor* monitor, PoXtTriggerButtonData* button);
void updatePenDialogTrigger(void* monitor, PoXtTriggerButtonData* button);

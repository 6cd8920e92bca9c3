// The pen description dialog: the number of pens and each pen's width and colour, edited in the action's pen table.
#pragma once

#include "toolkit/PoXtDialog.h"

class PoMonitorState;
class PoXtTriggerButtonData;
class SbColor;

// The most pens a table may have: no plotter has more, and the count sizes
// the arrays of every edit.
constexpr int maxPenCount = 256;

void buildPenDialog(PoMonitorState* monitor);
void setPenNumber(PoMonitorState* monitor, int count);
void updatePenElements(PoMonitorState* monitor, int count, const SbColor* colors,
                       const float* widths);
void showCurrentPen(PoMonitorState* monitor);
// Brings an existing pen dialog in line with the action's table ("Pen
// Number", the slider's limits, the current pen's width and colour) without
// writing the table; for a monitor given another action.
void refreshPenDialog(PoMonitorState* monitor);
void refreshPenWidth(PoMonitorState* monitor);

void penNumberCallback(void* monitor, PoXtDialog::PoXtDialogDataCB* record);
void currentPenCallback(void* monitor, PoXtDialog::PoXtDialogDataCB* record);
void penWidthCallback(void* monitor, PoXtDialog::PoXtDialogDataCB* record);
void penColorCallback(void* monitor, void* color);

// Handler and updater of the "Pen Description :" button.
void penDialogTriggered(PoMonitorState* monitor, PoXtTriggerButtonData* button);
void updatePenDialogTrigger(void* monitor, PoXtTriggerButtonData* button);

// The border and background "Color Editor :" buttons: each opens a colour editor window on the action's colour.
#pragma once

class PoMonitorState;
class PoXtTriggerButtonData;

// Handlers: a press shows the editor's window when it is hidden and hides it
// when it is shown. The background button does nothing while the action draws
// no background.
void borderEditorTriggered(PoMonitorState* monitor, PoXtTriggerButtonData* button);
void backgroundEditorTriggered(PoMonitorState* monitor, PoXtTriggerButtonData* button);

// Updaters: the button reads "Hide" while its editor's window is shown, "Show" otherwise.
void updateBorderEditorTrigger(void* monitor, PoXtTriggerButtonData* button);
void updateBackgroundEditorTrigger(void* monitor, PoXtTriggerButtonData* button);

// Colour-changed callbacks: write the new colour into the monitor's current action.
void borderColorCallback(void* monitor, void* color);
void backgroundColorCallback(void* monitor, void* color);

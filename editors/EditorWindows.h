// The editor windows a monitor owns: hiding them with the monitor and releasing them with it.
#pragma once

class PoMonitorState;

// Hides the pen description window and the background and border "Color
// Editor" windows, in this order, each only when it exists.
void hideEditorWindows(PoMonitorState* monitor);

// Releases the pen colour editor and then the pen description dialog that
// hosts it (its callbacks carry the monitor, so it must not outlive it), then
// the border and background editors with their own windows.
void destroyEditors(PoMonitorState* monitor);

// The editor windows a monitor owns: hiding them with the monitor, refreshing them for a new action, releasing them.
#pragma once

class PoMonitorState;

// Hides the pen description window and the background and border "Color
// Editor" windows, in this order, each only when it exists.
void hideEditorWindows(PoMonitorState* monitor);

// Shows the action's current colours and pens in every editor that exists:
// the border and background editors take the action's border and background
// colours, the pen description dialog its pen count, current pen, width and
// colour. Run when the monitor is given another action, which the editors
// would otherwise still show (and write back, a channel changed, on their next
// edit).
void refreshEditorWindows(PoMonitorState* monitor);

// Releases the pen colour editor and then the pen description dialog that
// hosts it (its callbacks carry the monitor, so it must not outlive it), then
// the border and background editors with their own windows.
void destroyEditors(PoMonitorState* monitor);

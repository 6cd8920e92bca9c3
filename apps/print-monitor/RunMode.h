// RunMode: whether print-monitor runs in batch mode or opens the monitor in a window.
#pragma once

struct BatchOptions;

class RunMode {
public:
  enum Mode { BATCH, GUI };

  // --gui or --screenshot: the window; --batch: batch. With neither, the
  // window when a display is there and nothing asks for batch work (--set,
  // --press, --list, --show-settings); batch otherwise.
  static Mode choose(const BatchOptions& options);

  // A display a person can see: DISPLAY or WAYLAND_DISPLAY set, or a Qt
  // platform named in QT_QPA_PLATFORM other than the screenless "offscreen"
  // and "minimal" (a window there would wait for a click that never comes).
  static bool displayAvailable();
};

// GuiRun: print-monitor in a window, from showing the monitor on the scene to telling what Accept
// wrote.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

struct BatchOptions;
class PoQtDialogWindow;
class PoQtView;

// The monitor is built as in a batch run (format, scene, file name,
// presentation, the command line's edits) and shown; the Qt view gives it and
// every editor window a real window. The user's edits go to the action; the
// run is over when the monitor's window goes: "* Accept *" (which writes the
// file), "* Cancel *" or the window's close control.
//
// This is the only part of the program that uses Qt; its header shows none.
class GuiRun {
public:
  struct Outcome {
    bool finished = false;  // the monitor's window has gone (a step can show it again)
    bool accepted = false;  // by "* Accept *"
    int status = 0;         // the exit status: 1 when Accept wrote no file
    std::string message;    // what the user is told
  };

  // A QApplication must exist. Throws a BatchError as a batch run does (a
  // model that cannot be read, an edit that fails).
  explicit GuiRun(const BatchOptions& options);
  ~GuiRun();
  GuiRun(const GuiRun&) = delete;
  GuiRun& operator=(const GuiRun&) = delete;

  PoQtView& getView() const;
  PoQtDialogWindow* getMonitorWindow() const;
  const Outcome& getOutcome() const;

  // Runs Qt's event loop until the monitor's window goes.
  void exec();
  // Lets the window lay itself out and saves a PNG picture of it; throws a
  // BatchError when the file cannot be written.
  void saveScreenshot(const std::string& file);
  // The preview of the page the monitor's file would hold, as a PNG.
  void savePreview(const std::string& file);

  // The GUI mode of main: the application, the window, the user, and the
  // report (on out or err, and in a message box after Accept). Returns the
  // exit status; throws a BatchError as the constructor does, or when there
  // is no display to open the window on.
  static int run(const BatchOptions& options, const char* programName, std::ostream& out,
                 std::ostream& err);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

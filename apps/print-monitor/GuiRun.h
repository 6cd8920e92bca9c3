// GuiRun: print-monitor in a window, from showing the monitor on the scene to telling what Accept
// wrote.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

struct BatchOptions;
class PoPrintMonitorWindow;
class PoQtDialogWindow;
class PoQtView;
class QImage;

// The monitor is built as in a batch run (format, scene, file name,
// presentation, the command line's edits) and shown; the Qt view gives it and
// every editor window a real window. The user's edits go to the action; the
// run is over when the monitor's window goes: "* Accept *" that writes the
// file, "* Cancel *" or the window's close control. An Accept that writes
// nothing keeps the window open with the reason shown in it
// (PoPrintMonitorWindow), so that the user can fix the name and accept again.
//
// This is the only part of the program that uses Qt; its header shows none.
class GuiRun {
public:
  // The exit status of a window closed without a file written.
  static constexpr int CANCELLED = 3;

  struct Outcome {
    bool finished = false;  // the monitor's window has gone (a step can show it again)
    bool accepted = false;  // "* Accept *" was pressed
    int status = 0;         // 1 when the last Accept wrote no file
    std::string message;    // what the last Accept did, in words
  };

  // A QApplication must exist. Throws a BatchError as a batch run does (a
  // model that cannot be read, an edit that fails).
  explicit GuiRun(const BatchOptions& options);
  ~GuiRun();
  GuiRun(const GuiRun&) = delete;
  GuiRun& operator=(const GuiRun&) = delete;

  PoQtView& getView() const;
  PoQtDialogWindow* getMonitorWindow() const;
  // The window with the monitor's rows and the preview; none for --preview.
  PoPrintMonitorWindow* getWindow() const;
  const Outcome& getOutcome() const;

  // Runs Qt's event loop until the monitor's window goes.
  void exec();
  // Lets the windows lay themselves out and saves a PNG picture of every
  // open window of the run (the editors' too), side by side; throws a
  // BatchError when the file cannot be written.
  void saveScreenshot(const std::string& file);
  QImage pictureOfTheWindows() const;
  // The monitor's settings as LABEL=VALUE lines (SettingsFile).
  void saveSettings(const std::string& file);
  // The preview of the page the monitor's file would hold, as a PNG.
  void savePreview(const std::string& file);

  // The GUI mode of main: the application, the window, the user, and the
  // report (on out or err, and in a message box after Accept). Returns the
  // exit status: 0 when the file was written, CANCELLED when the window was
  // closed without it, 1 when the window ended as written yet the file is not
  // there (the reason on err). Throws a BatchError as the constructor does, or when
  // DISPLAY is not set; a display that does not answer ends the program with
  // status 2 and a message.
  static int run(const BatchOptions& options, const char* programName, std::ostream& out,
                 std::ostream& err);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

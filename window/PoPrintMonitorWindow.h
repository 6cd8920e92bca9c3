// PoPrintMonitorWindow: the Qt window of a print monitor, its dialog's window with a live preview of the page beside it.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "qt/PoQtDialogWindow.h"
#include "toolkit/PoXtDialog.h"

class PoPagePanel;
class PoPreviewWidget;
class PoPreviewWorker;
class PoPrintMonitor;
class PoQtView;
class QEventLoop;
class QLabel;
class QScrollArea;
class QToolButton;

// Takes the monitor's PoQtDialogWindow (made by the view) into one
// top-level window: the dialog's rows on the left, unchanged, and on the
// right the preview of what Accept would write now (PoPreviewWidget), which
// the "Preview" button beside it hides and shows again. The window takes
// the dialog window's title, shows and hides with it, and its close control
// closes the dialog as the dialog window's own would.
//
// The preview follows every change of the drawing: each change the dialog
// reports, and the action's settings changed elsewhere (the "Pen
// description" and "Color Editor" windows), which a light timer compares.
// Pictures are drawn off the GUI thread (PoPreviewWorker), the newest
// request winning, so editing never waits for a picture.
//
// A run, the way Qt runs a dialog: exec shows the monitor and returns once
// the user is done (modal), open shows it and returns at once, finished
// telling the end later (modeless). A run ends with the file written
// (ACCEPTED), or with "* Cancel *", Escape or the close control (CANCELLED).
// When Accept writes nothing (a folder that does not exist, no permission, a
// full disk, no target), the window stays open with every edit kept and
// says why under the rows, so that the user can fix the name and accept
// again; an application that would rather handle that itself turns
// setKeepsOpenOnFailure off, and the run then ends FAILED with the reason
// the output recorded. The outcome of the last run stays readable.
//
// With a parent window this is a window of its own kept on top of the
// parent (a dialog of it: no second taskbar entry), and so are the editor
// windows the monitor opens ("Pen description", "Color Editor"), on top of
// this one.
class PoPrintMonitorWindow : public QWidget, private PoXtDialogObserver {
  Q_OBJECT

public:
  enum Result {
    RUNNING,    // no run yet, or the run is not over
    ACCEPTED,   // "* Accept *" wrote the file
    CANCELLED,  // "* Cancel *", Escape or the close control: nothing written
    FAILED      // Accept wrote nothing (only without setKeepsOpenOnFailure)
  };
  Q_ENUM(Result)

  struct Outcome {
    Result result = RUNNING;
    // The name Accept wrote to (ACCEPTED) or failed to write to.
    std::string fileName;
    // Why the last Accept of the run wrote nothing, in words ("" when it
    // wrote); kept after a failure the user then cancelled.
    std::string reason;
  };

  // The view must have a window for the monitor's dialog; the monitor and
  // the view outlive this window. parent: the application's window this
  // one stays on top of, or none.
  PoPrintMonitorWindow(PoPrintMonitor* monitor, PoQtView* view, QWidget* parent = nullptr);
  ~PoPrintMonitorWindow() override;

  // Shows the monitor and runs an event loop until the run ends; the other
  // windows of the application take no input meanwhile. Returns the outcome.
  Outcome exec();
  // Shows the monitor and returns; finished tells when the run ends.
  void open();
  const Outcome& getOutcome() const { return outcome; }

  // "…" beside "Filename" opens a file chooser (chooseFileName) offering the
  // format's extensions; the name chosen is typed into the field. Before
  // Accept writes over a file that is there, the window asks; the user can
  // tell it not to ask again (remembered with the settings, for the windows
  // after this one), and so can the application.
  void chooseFileName();
  void setAsksBeforeOverwrite(bool ask) { asksBeforeOverwrite = ask; }
  bool getAsksBeforeOverwrite() const { return asksBeforeOverwrite; }
  // The chooser's filters, as QFileDialog takes them ("PostScript (*.ps
  // *.eps)"), the format's first, by the monitor's action.
  QStringList fileNameFilters() const;

  // The window remembers the settings of each format between runs and
  // between sessions (QSettings, the application's, under
  // "PoPrintMonitorWindow/<format>"): those of the last run that wrote a
  // file are made again, as a user would make them, when the first run
  // starts (or at recallSettings). The file name is not among them. An
  // application turns it off before the first run.
  void setRemembersSettings(bool remember) { remembers = remember; }
  bool remembersSettings() const { return remembers; }
  // Makes the remembered settings now, once; open and exec call it.
  void recallSettings();
  // The key under which the format's settings are kept.
  QString rememberedKey() const;

  // On (the default): a failed Accept keeps the window open, the reason
  // shown in it. Off: it ends the run FAILED.
  void setKeepsOpenOnFailure(bool keep) { keepOpen = keep; }
  bool keepsOpenOnFailure() const { return keepOpen; }

  PoQtDialogWindow* getDialogWindow() const { return dialogWindow; }
  PoPreviewWidget* getPreview() const { return preview; }
  // The sheet, margins and fit or scale under the preview (PoPagePanel).
  PoPagePanel* getPagePanel() const { return pagePanel; }

  void setPreviewShown(bool shown);
  bool isPreviewShown() const;
  // Draws the preview again now if the settings changed since the last
  // request (the timer calls it).
  void refreshPreview();
  // The application changed the scene: it is gathered again.
  void sceneChanged();

  // The reason the last Accept wrote nothing, as the window shows it; empty
  // when none is shown.
  QString getShownFailure() const;

signals:
  // The run ended; getOutcome tells the rest.
  void finished(PoPrintMonitorWindow::Result result);
  // An Accept wrote nothing; the window stays open when it keeps open.
  void acceptFailed(const QString& reason);

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // An element reports its change before the dialog's callbacks give it to
  // the action: the preview looks once they have run.
  void elementsInserted(PoXtDialog*, int, int) override { refreshSoon(); }
  void elementsRemoved(PoXtDialog*, int, int) override { refreshSoon(); }
  void elementChanged(PoXtDialog*, int) override { refreshSoon(); }
  void visibilityChanged(PoXtDialog*, bool visible) override;
  void titleChanged(PoXtDialog*) override {}
  void resizeRequested(PoXtDialog*) override {}
  void dialogDestroyed(PoXtDialog* dialog) override;

  // What the drawing depends on, as text: a change of it asks for a picture.
  std::string settingsKey() const;
  void requestPicture();
  void refreshSoon();
  void fitContents();
  QSize fitRows();
  QSize screenSpace() const;

  // Runs after the monitor's own callbacks, so after Accept has written.
  static void afterEditCB(void* data, PoXtDialog::PoXtDialogDataCB* record);
  void accepted();
  // The press check of the dialog window: asks before writing over a file.
  bool mayPress(int index);
  void typeFileName(const std::string& name);
  void end(Result result);
  // Puts the editor windows the view opened on top of this one.
  void adoptEditorWindows();

  PoPrintMonitor* monitor;
  PoQtView* view;
  PoXtDialog* dialog;
  QPointer<PoQtDialogWindow> dialogWindow;  // the view may delete it first
  PoPreviewWidget* preview;
  PoPagePanel* pagePanel = nullptr;
  QToolButton* toggle;
  PoPreviewWorker* worker;
  QTimer poll;
  std::string requestedKey;
  QLabel* failure;
  QScrollArea* rowsArea;
  Outcome outcome;
  bool keepOpen = true;
  bool asksBeforeOverwrite = true;
  bool remembers = true;
  bool recalled = false;
  bool running = false;
  // Set while a failed Accept shows the monitor again.
  bool reopening = false;
  QEventLoop* loop = nullptr;
  Outcome* execOutcome = nullptr;  // exec's copy, while it runs
  // The editor windows shown when the monitor last hid.
  std::vector<QPointer<PoQtDialogWindow>> editorsShown;
};

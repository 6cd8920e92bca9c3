// PoPrintMonitorWindow: the Qt window of a print monitor, its dialog's window with a live preview of the page beside it.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>

#include "qt/PoQtDialogWindow.h"
#include "toolkit/PoXtDialog.h"

class PoPreviewWidget;
class PoPreviewWorker;
class PoPrintMonitor;
class PoQtView;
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
class PoPrintMonitorWindow : public QWidget, private PoXtDialogObserver {
  Q_OBJECT

public:
  // The view must have a window for the monitor's dialog; the monitor and
  // the view outlive this window.
  PoPrintMonitorWindow(PoPrintMonitor* monitor, PoQtView* view, QWidget* parent = nullptr);
  ~PoPrintMonitorWindow() override;

  PoQtDialogWindow* getDialogWindow() const { return dialogWindow; }
  PoPreviewWidget* getPreview() const { return preview; }

  void setPreviewShown(bool shown);
  bool isPreviewShown() const;
  // Draws the preview again now if the settings changed since the last
  // request (the timer calls it).
  void refreshPreview();
  // The application changed the scene: it is gathered again.
  void sceneChanged();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // An element reports its change before the dialog's callbacks give it to
  // the action: the preview looks once they have run.
  void elementsInserted(PoXtDialog*, int, int) override { refreshSoon(); }
  void elementsRemoved(PoXtDialog*, int, int) override { refreshSoon(); }
  void elementChanged(PoXtDialog*, int) override { refreshSoon(); }
  void visibilityChanged(PoXtDialog*, bool) override {}
  void titleChanged(PoXtDialog*) override {}
  void resizeRequested(PoXtDialog*) override {}
  void dialogDestroyed(PoXtDialog* dialog) override;

  // What the drawing depends on, as text: a change of it asks for a picture.
  std::string settingsKey() const;
  void requestPicture();
  void refreshSoon();
  void fitContents();

  PoPrintMonitor* monitor;
  PoXtDialog* dialog;
  QPointer<PoQtDialogWindow> dialogWindow;  // the view may delete it first
  PoPreviewWidget* preview;
  QToolButton* toggle;
  PoPreviewWorker* worker;
  QTimer poll;
  std::string requestedKey;
};

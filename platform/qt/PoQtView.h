// PoQtView: a Qt window for every top-level toolkit dialog, those alive now and those made later.
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class PoQtDialogWindow;
class PoXtDialog;

// While the view lives, every top-level dialog has a PoQtDialogWindow: the
// view opens one for each dialog alive when it is made and, through the
// toolkit's dialog-created hook, for each dialog made later (the editors'
// "Pen description" and "Color Editor" windows). A window is deleted when its
// dialog is destroyed. Dialogs built inside a parent window get no window of
// their own and are not shown.
//
// The toolkit has one dialog-created hook, so there is one view at a time;
// the view clears the hook when it goes.
class PoQtView : public QObject {
  Q_OBJECT

public:
  explicit PoQtView(QObject* parent = nullptr);
  ~PoQtView() override;

  // The window of that dialog, or nullptr.
  PoQtDialogWindow* getWindow(const PoXtDialog* dialog) const;
  // The windows of the live dialogs, oldest first.
  std::vector<PoQtDialogWindow*> getWindows() const;

signals:
  // A window was made for a dialog made while the view lives (an editor's),
  // before the dialog shows it.
  void windowOpened(PoQtDialogWindow* window);

private:
  friend class PoQtDialogWindow;
  static void dialogCreatedCB(void* data, PoXtDialog* dialog);
  void open(PoXtDialog* dialog);
  // A window about to show for the first time goes beside the windows shown.
  void placeWindow(PoQtDialogWindow* window);
  void windowGone(PoQtDialogWindow* window);

  // Includes windows whose dialog is gone until they are deleted.
  std::vector<QPointer<PoQtDialogWindow>> windows;
};

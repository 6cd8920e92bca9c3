// PoQtDialogWindow: a toolkit dialog shown as a Qt window and kept in step with it.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "toolkit/PoXtDialog.h"

class PoQtElementRow;
class PoQtView;
class QFormLayout;
class QScrollArea;

// One row per element, top to bottom as the dialog has them, the label on
// the left. The window observes the dialog: it inserts, removes and updates
// rows, shows and hides itself, takes the title, and takes the size its rows
// need when the dialog asks for that (windowResizeByXtElement). It changes
// nothing of the dialog except through the user-edit path of its rows.
//
// The keyboard: Tab goes through the rows in order; Enter commits a text
// field or presses the focused button; Escape presses the "* Cancel *" button
// of a monitor's window, and closes any other window as its close control
// does. The close control hides the window through the toolkit
// (closeWindowByUser), which runs none of the application's callbacks.
//
// The window keeps within the screen: rows taller (or wider) than the screen
// scroll, a window that grows is moved back onto it, and it is wide enough
// for its title. A window taken into another turns that off
// (setFitsTheScreen), and the one that holds it keeps it on the screen.
//
// When the dialog is destroyed the window forgets it and hides; a window made
// by a PoQtView is then deleted by it.
class PoQtDialogWindow : public QWidget, private PoXtDialogObserver {
  Q_OBJECT

public:
  // view: the view that made the window, asked where to place it the first
  // time it shows and told when its dialog is gone; none for a window of its
  // own (then whoever made it deletes it).
  explicit PoQtDialogWindow(PoXtDialog* dialog, PoQtView* view = nullptr);
  ~PoQtDialogWindow() override;

  // nullptr once the dialog is destroyed.
  PoXtDialog* getDialog() const { return dialog; }

  int getNumRows() const { return static_cast<int>(rows.size()); }
  PoQtElementRow* getRow(int index) const;
  // The row's index, or -1 for a row no longer in the window.
  int indexOf(const PoQtElementRow* row) const;

  // The index of the button that Escape presses, or -1.
  int findCancelButton() const;

  // Asked before a click on a button is reported to the dialog, with the
  // button's index: false drops the click (a question the user said no to).
  // Presses that do not come through this window are not asked about.
  typedef std::function<bool(int index)> PressCheck;
  void setPressCheck(PressCheck check) { pressCheck = std::move(check); }
  bool pressAllowed(int index) const { return !pressCheck || pressCheck(index); }

  // Puts widget (the window takes it) right of the field of the row at
  // index, for as long as that row stays.
  void addBesideField(int index, QWidget* widget);

  void setFitsTheScreen(bool fits);
  bool fitsTheScreen() const { return fitsScreen; }
  // The rows' size, within the screen when the window fits it.
  QSize sizeHint() const override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void elementsInserted(PoXtDialog* dialog, int index, int count) override;
  void elementsRemoved(PoXtDialog* dialog, int index, int count) override;
  void elementChanged(PoXtDialog* dialog, int index) override;
  void visibilityChanged(PoXtDialog* dialog, bool visible) override;
  void titleChanged(PoXtDialog* dialog) override;
  void resizeRequested(PoXtDialog* dialog) override;
  void dialogDestroyed(PoXtDialog* dialog) override;

  void linkTabOrder();
  void applySizing();
  // size, and room for the title, within the screen's space; a scroll bar's
  // room where the rows do not fit.
  QSize fitted(QSize size) const;

  PoXtDialog* dialog;
  PoQtView* view;
  QScrollArea* scroll;
  QWidget* content;  // holds the rows, in the scroll area
  QFormLayout* form;
  std::vector<PoQtElementRow*> rows;
  bool fitsScreen = true;
  bool placed = false;
  PressCheck pressCheck;
};

// PoQtElementRow: the widgets that show one dialog element in a window; the base of each kind's
// row.
#pragma once

#include <QObject>
#include <QString>

#include "toolkit/PoXtElementData.h"

class PoQtDialogWindow;
class QLabel;
class QWidget;

// A row stands for the element at its own position in the window's dialog.
// It shows the element (update, which blocks the widgets' signals so that
// nothing is reported back) and turns the user's edits of its widgets into
// the toolkit's one user edit: the dialog's copy changed through its own
// setter, then valueChangedByUser on its index. The window looks the index up
// at each edit, because rows before it come and go.
//
// A retired row (its element removed, or the dialog gone) reports nothing
// more; its widgets are hidden at once and deleted later, since a widget may
// be retired from inside its own signal.
class PoQtElementRow : public QObject {
public:
  ~PoQtElementRow() override;

  // The row of the element's kind, its widgets children of the window.
  static PoQtElementRow* create(PoQtDialogWindow* window, const PoXtElementData& element);

  // Shows element (the dialog's copy this row stands for).
  void update(const PoXtElementData& element);

  // The label left of the field; nullptr when the field spans the row.
  QLabel* getLabel() const { return label; }
  // The widget placed in the window's layout.
  QWidget* getField() const { return field; }
  // The widget that takes the keyboard focus and reports the edits.
  QWidget* getFocusWidget() const { return focus; }

  void retire();

  // Text for a button: '&' would make a shortcut of the next letter.
  static QString buttonText(const char* text);

protected:
  // withLabel: the row has a label column; otherwise its field spans the row.
  PoQtElementRow(PoQtDialogWindow* window, bool withLabel);

  QWidget* parentWidget() const;
  void setField(QWidget* field, QWidget* focusWidget);

  // The dialog's copy that the row stands for, when it is still there and
  // of this kind; nullptr otherwise (then nothing is to be reported).
  PoXtElementData* currentElement(PoXtElementData::Kind kind) const;
  // Runs the dialog's user-edit path on the row's element.
  void reportEdit() const;
  // Whether the window lets a press of this row's button through.
  bool pressAllowed() const;

  virtual void showElement(const PoXtElementData& element) = 0;

private:
  PoQtDialogWindow* window;
  QLabel* label = nullptr;
  QWidget* field = nullptr;
  QWidget* focus = nullptr;
  bool retired = false;
};

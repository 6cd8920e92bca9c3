// QtWindowDriver: uses a dialog's Qt window as a person does, with the mouse and the keyboard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qt/PoQtElementRow.h"

class PoQtDialogWindow;

// Rows are named as DialogDriver names elements: by label ("Width :"), a
// button without a label by its text ("* Accept *"), a fold toggle by its
// column's name. The driver finds them in the model and works the widgets.
class QtWindowDriver {
public:
  explicit QtWindowDriver(PoQtDialogWindow* window) : window(window) {}

  PoQtElementRow* row(const std::string& name) const;
  // The row's focus widget as T (QLineEdit, QSlider, QComboBox, QPushButton,
  // QToolButton); fails the test when it is not one.
  template <class T>
  T* widget(const std::string& name) const;

  // Clicks the row's button with the mouse.
  void click(const std::string& name) const;
  // Clicks into the field, replaces its text by typing, and presses Enter.
  void type(const std::string& name, const std::string& text) const;
  void key(const std::string& name, int key) const;

  // What the window shows, row by row from the top of the window down: a
  // row's label, or a button's text, or "[Column]" for a column's header.
  std::vector<std::string> shownLayout() const;
  // The same read from the model: DialogDriver::layout without the "+" of
  // an unfolded column.
  std::vector<std::string> modelLayout() const;

private:
  PoQtDialogWindow* window;
};

template <class T>
T* QtWindowDriver::widget(const std::string& name) const {
  PoQtElementRow* found = row(name);
  if (!found) {
    ADD_FAILURE() << "no row \"" << name << "\" in the window";
    return nullptr;
  }
  T* typed = qobject_cast<T*>(found->getFocusWidget());
  if (!typed)
    ADD_FAILURE() << "row \"" << name << "\" is not a " << T::staticMetaObject.className();
  return typed;
}

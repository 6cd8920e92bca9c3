// PoXtElementData: the base of the dialog elements (fields, sliders, buttons, fold toggles).
#pragma once

#include <string>

class PoXtDialog;

// An element is a value: the application creates one, hands it to a dialog,
// which keeps a copy (made through copy()), and deletes its own at once.
// A copy held by a dialog tells the dialog when a setter changes it, so views
// stay in step whoever makes the change.
class PoXtElementData {
public:
  enum Kind {
    EDIT_TEXT,
    INT_SLIDER,
    REAL_SLIDER,
    CHOICE_BUTTON,
    TOGGLE_BUTTON,
    TRIGGER_BUTTON,
    FOLD_TOGGLE
  };

  virtual ~PoXtElementData();

  virtual Kind getKind() const = 0;
  // A new element of the same class and value; it belongs to no dialog.
  virtual PoXtElementData* copy() const = 0;

  void setID(int id) { this->id = id; }
  int getID() const { return id; }

  // The label shown left of the element; "" for an element without one.
  void setLabel(const char* label);
  const char* getLabel() const { return label.c_str(); }
  // The text a user knows the element by: its label, or, for an element
  // without one that shows a text of its own (a button), that text.
  virtual const char* getShownName() const { return getLabel(); }

protected:
  explicit PoXtElementData(const char* label);
  PoXtElementData(const PoXtElementData& other);
  PoXtElementData& operator=(const PoXtElementData&) = delete;

  // Setters call this after a change of what the element shows.
  void changed();

private:
  friend class PoXtDialog;

  std::string label;
  int id = 0;
  PoXtDialog* owner = nullptr;  // the dialog holding this copy, if any
  unsigned long key = 0;        // the holding dialog's stable name for this copy
};

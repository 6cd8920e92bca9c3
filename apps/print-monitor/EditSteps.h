// EditSteps: the --set and --press steps of a run, carried out in order on the monitor's windows.
#pragma once

#include "BatchOptions.h"
#include "ElementEditor.h"
#include "ElementFinder.h"
#include "window/PoPageSetup.h"

class PoPrintMonitor;
class PoXtDialog;

// The steps behave as one user at the monitor: a column opened for an edit
// stays open for the later steps and is folded again when the steps are
// over (foldBack, or the destructor); "* Accept *" and "* Cancel *" may be
// pressed like any button, and a step made while they have hidden the
// monitor shows it again first, as the program showed it at the start
// (which, as every show, refreshes the shown items from the action). A PAGE
// step types the page's size and position into the monitor's fields as a
// user would (PoPageSetup).
class EditSteps {
public:
  // The monitor and its dialog must outlive this.
  EditSteps(PoPrintMonitor& monitor, PoXtDialog* monitorDialog);
  ~EditSteps();
  EditSteps(const EditSteps&) = delete;
  EditSteps& operator=(const EditSteps&) = delete;

  // Carries out one step; throws a BatchError when it fails. Tells what a
  // press pressed (OTHER for a --set).
  ElementEditor::Pressed run(const BatchEdit& edit);

  // Millimetres per unit of the scene, for a fixed scale; 0: not known.
  void setModelUnit(double millimetresPerUnit) { pageSetup.setModelUnit(millimetresPerUnit); }

  // Folds the columns the steps opened, if they are still open.
  void foldBack();

  ElementFinder& getFinder() { return finder; }
  ElementEditor& getEditor() { return editor; }

private:
  PoPrintMonitor& monitor;
  ElementFinder finder;
  ElementEditor editor;
  PoPageSetup pageSetup;
};

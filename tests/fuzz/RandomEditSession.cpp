// RandomEditSession: random user edits and application calls on a monitor, and the checks after each.
#include "fuzz/RandomEditSession.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "fuzz/AcceptedFileReader.h"
#include "fuzz/RandomValues.h"
#include "fuzz/SettingsInvariants.h"
#include "monitor/PoPrintMonitor.h"
#include "scene/SoSeparator.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

namespace fs = std::filesystem;

namespace {

// Plays events on one monitor at a time and gathers what goes wrong. perform turns an event into a
// window edit, an Accept or a call on the monitor, and leaves problems met on the way in pending.
// check hands these over and adds what it finds in the current settings, so it belongs after each
// perform. The target flags and heldActions mirror what the monitor was given: pressAccept judges
// its result by the flags, and setAction keeps ownership in step.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Names that tell the windows apart, and the elements of a window: the
// title or shown name, and how many of that name came before.
std::vector<std::string> numbered(const std::vector<std::string>& names) {
  std::map<std::string, int> seen;
  std::vector<std::string> result;
  // A new name starts at 0 and the old count is used before it rises: "Page", "Page", "File"
  // become "Page#0", "Page#1", "File#0".
  for (const std::string& name : names) result.push_back(name + "#" + std::to_string(seen[name]++));
  return result;
}

// The names keep the order of the windows, so an index picked among them also fits the window
// list.
std::vector<std::string> windowNames(const std::vector<PoXtDialog*>& windows) {
  std::vector<std::string> names;
  for (PoXtDialog* window : windows) names.push_back(window->getTitle());
  return numbered(names);
}

std::vector<std::string> elementNames(PoXtDialog* dialog) {
  std::vector<std::string> names;
  for (int i = 0; i < dialog->getNum(); ++i) names.push_back(dialog->get1Value(i)->getShownName());
  return numbered(names);
}

std::string where(PoXtDialog* dialog, PoXtElementData* element) {
  return std::string(dialog->getTitle()) + ": " + quoted(element->getShownName());
}

}  // namespace

RandomEditSession::RandomEditSession(FuzzFormat format, fs::path folder)
    : format(format), folder(std::move(folder)) {
  // The scene is a member and already built here, as makeMonitor hands its root to the monitor.
  makeMonitor();
}

RandomEditSession::~RandomEditSession() { dropMonitor(); }

void RandomEditSession::makeMonitor() {
  current = makeFuzzMonitor(format);
  ++counts.monitors;
  // Before anything can press Accept: no file lands outside the folder.
  current->monitor()->setFileName(fileNameFor(0).c_str());
  current->monitor()->setApply(scene.root());
  // The flags must match the setApply call above, since pressAccept relies on them to tell whether
  // there is a target.
  nodeSet = true;
  pathSet = listSet = false;
  current->monitor()->show();
}

void RandomEditSession::dropMonitor() {
  // The monitor goes first, because it may still point to an action that heldActions owns.
  current.reset();
  heldActions.clear();
}

std::string RandomEditSession::fileNameFor(std::uint32_t seed) const {
  const std::string extension = std::string(".") + formatName(format);
  // Seeds with remainder 0 to 4 or 5 name a file in the folder, and 6 one in a folder that does
  // not exist. Remainder 7 splits again: 7 and 23 give the folder itself, 15 gives an empty name.
  switch (seed % 8) {
    case 5: return (folder / ("second drawing" + extension)).string();
    case 6: return (folder / "no such folder" / ("drawing" + extension)).string();
    case 7: return seed % 16 == 7 ? folder.string() : "";
    default: return (folder / ("drawing" + extension)).string();
  }
}

std::vector<PoXtDialog*> RandomEditSession::openWindows() const {
  std::vector<PoXtDialog*> open;
  for (PoXtDialog* dialog : PoXtDialog::getTopLevelDialogs())
    if (dialog->isVisible()) open.push_back(dialog);
  return open;
}

std::string RandomEditSession::perform(const RandomEvent& event) {
  ++counts.events;
  PoPrintMonitor* monitor = current->monitor();
  switch (event.kind) {
    case RandomEvent::EDIT: return edit(event);
    case RandomEvent::CLOSE_WINDOW: {
      std::vector<PoXtDialog*> open = openWindows();
      if (open.empty()) return "close a window: none is open";
      // The index comes from names that match open one for one; the empty list was dealt with
      // above.
      PoXtDialog* window = open[pickByName(windowNames(open), event.a)];
      window->closeWindowByUser();
      return "close the window " + quoted(window->getTitle());
    }
    case RandomEvent::SHOW: monitor->show(); return "show the monitor";
    case RandomEvent::HIDE: monitor->hide(); return "hide the monitor";
    case RandomEvent::SET_ACTION: return setAction(event);
    case RandomEvent::SET_APPLY: return setApply(event);
    case RandomEvent::SET_PRESENTATION: {
      auto presentation = static_cast<PoPrintMonitor::Presentation>(event.c % 3);
      monitor->setPresentation(presentation);
      return "setPresentation " + std::to_string(presentation);
    }
    case RandomEvent::SET_FILTER: return setFilter(event);
    case RandomEvent::SET_FILE_NAME: {
      const std::string name = fileNameFor(event.c);
      monitor->setFileName(name.c_str());
      return "setFileName " + quoted(name);
    }
    case RandomEvent::UPDATE: monitor->updateXtElements(); return "updateXtElements";
    case RandomEvent::RECREATE: {
      // The old monitor must be gone before the windows are counted, and makeMonitor would open
      // new ones. heldActions stays, so a later setAction can give the new monitor an action held
      // from before.
      current.reset();
      if (!PoXtDialog::getTopLevelDialogs().empty())
        pending += "a deleted monitor left " +
                   std::to_string(PoXtDialog::getTopLevelDialogs().size()) + " windows\n";
      makeMonitor();
      return "delete the monitor and make a new one";
    }
  }
  return "";
}

std::string RandomEditSession::edit(const RandomEvent& event) {
  std::vector<PoXtDialog*> open = openWindows();
  if (open.empty()) {
    // With nothing open there is nothing to edit, so the event is spent on bringing a window back
    // for later ones.
    current->monitor()->show();
    return "show the monitor (no window was open)";
  }
  PoXtDialog* dialog = open[pickByName(windowNames(open), event.a)];
  if (dialog->getNum() == 0) return std::string(dialog->getTitle()) + ": nothing to edit";
  const int index = pickByName(elementNames(dialog), event.b);
  PoXtElementData* element = dialog->get1Value(index);
  const std::string place = where(dialog, element);
  std::string done;
  switch (element->getKind()) {
    case PoXtElementData::EDIT_TEXT: {
      // The ID alone does not decide: the element must also be in the monitor's own dialog. That
      // field gets a name from fileNameFor instead of random text, which keeps Accept from writing
      // elsewhere.
      const bool isFileName =
          dialog == current->dialog() && element->getID() == PoPrintMonitor::FILENAME_ID;
      const std::string text = isFileName ? fileNameFor(event.c) : randomFieldText(event.c);
      static_cast<PoXtEditTextData*>(element)->setString(text.c_str());
      done = "type " + quoted(text) + " into " + place;
      break;
    }
    case PoXtElementData::CHOICE_BUTTON: {
      auto* choice = static_cast<PoXtChoiceButtonData*>(element);
      const int entry = randomEntry(event.c, choice->getNumItems());
      choice->setSelectedItem(entry);
      done = "choose entry " + std::to_string(entry) + " of " + place;
      break;
    }
    case PoXtElementData::TOGGLE_BUTTON: {
      const int state = randomToggleState(event.c);
      static_cast<PoXtToggleButtonData*>(element)->setState(state);
      done = "set state " + std::to_string(state) + " of " + place;
      break;
    }
    case PoXtElementData::REAL_SLIDER: {
      auto* slider = static_cast<PoXtRealSliderData*>(element);
      // The limits are read at the time of the edit, so the value is drawn for the slider as it
      // stands now.
      const float value = randomSliderValue(event.c, slider->getMin(), slider->getMax());
      slider->setValue(value);
      done = "slide " + place + " to " + std::to_string(value);
      break;
    }
    case PoXtElementData::INT_SLIDER: {
      auto* slider = static_cast<PoXtIntSliderData*>(element);
      const int value = randomIntSliderValue(event.c, slider->getMin(), slider->getMax());
      slider->setValue(value);
      done = "slide " + place + " to " + std::to_string(value);
      break;
    }
    case PoXtElementData::TRIGGER_BUTTON:
      // Accept needs the checks before and after the press, so pressAccept makes the
      // valueChangedByUser call itself and the one at the end is skipped.
      if (dialog == current->dialog() && element->getID() == PoPrintMonitor::ACCEPT_ID)
        return pressAccept(dialog, index);
      done = "press " + place;
      break;
    case PoXtElementData::FOLD_TOGGLE:
      done = "fold or unfold " + place;
      break;
  }
  // The element already holds its new value here; this call tells the dialog of it as a user's
  // edit would. The buttons and fold toggles that reach this line had no value set before it.
  dialog->valueChangedByUser(index);
  return done;
}

// The file is removed first, so that what lies there afterwards is what
// this Accept wrote.
std::string RandomEditSession::pressAccept(PoXtDialog* dialog, int index) {
  ++counts.accepts;
  // The name is copied before the press, so the checks below look at the file this Accept was
  // aimed at.
  const fs::path file = current->fileName();
  std::error_code error;
  // Only a file directly in the folder counts. The folder itself, an empty name and a name under
  // "no such folder" all fail this test, so nothing is removed or looked for there.
  const bool inFolder = !file.empty() && file.parent_path() == folder;
  if (inFolder && fs::is_regular_file(file, error)) fs::remove(file, error);
  dialog->valueChangedByUser(index);

  const std::string done = "press \"* Accept *\" (into " + quoted(file.string()) + ")";
  const bool written = inFolder && fs::is_regular_file(file, error);
  const SoVectorOutput* output = current->output();
  // Without a target no file may appear, whatever the output reports, so this case comes before
  // the error test.
  if (!nodeSet && !pathSet && !listSet) {
    ++counts.noFile;
    if (written) pending += "Accept with no target wrote " + file.string() + "\n";
  } else if (output->hadError() || !inFolder) {
    // written can be true only for a name in the folder, so a file found here means that Accept
    // reported an error and still left one.
    ++counts.noFile;
    if (written)
      pending += "Accept failed (" + std::string(output->getErrorMessage()) + ") and left " +
                 file.string() + "\n";
  } else if (!written) {
    pending += "Accept reported no error and wrote no file " + file.string() + "\n";
  } else {
    bool read = false;
    // A refusal counts as a problem and in neither file figure; otherwise read tells whether the
    // reader took the file or it went unread.
    const std::string refused = readAcceptedFile(format, file, folder, read);
    if (!refused.empty()) pending += refused + "\n";
    else if (read) ++counts.filesRead;
    else ++counts.filesUnread;
  }
  return done;
}

std::string RandomEditSession::setAction(const RandomEvent& event) {
  PoPrintMonitor* monitor = current->monitor();
  std::string done;
  switch (event.c % 4) {
    case 0:
      monitor->setAction(current->newAction(), 1);
      done = "setAction (a new action, owned)";
      break;
    case 1:
      // The session owns the action before the monitor sees it, as the monitor is told not to.
      heldActions.emplace_back(current->newAction());
      monitor->setAction(heldActions.back().get(), 0);
      done = "setAction (a new action, not owned)";
      break;
    case 2: {
      const int owns = static_cast<int>(event.a % 2);
      monitor->setAction(current->action(), owns);
      done = "setAction (the same action, owns " + std::to_string(owns) + ")";
      break;
    }
    default: {
      // Returns before followOwnership, since the monitor was given nothing and ownership cannot
      // have changed.
      if (heldActions.empty()) return "setAction: no action held to give back";
      const int owns = static_cast<int>(event.a % 2);
      SoVectorizeAction* action = heldActions[event.b % heldActions.size()].get();
      monitor->setAction(action, owns);
      done = "setAction (an action given before, owns " + std::to_string(owns) + ")";
      break;
    }
  }
  // Needed after every setAction above, because the owns flag may have moved the action between
  // the monitor and heldActions.
  followOwnership();
  return done;
}

// Keeps one owner for the current action. If it was held and is given back with owns 1, the
// monitor has it now and the entry goes; if the monitor's own action is set again with owns 0, the
// session takes it over.
void RandomEditSession::followOwnership() {
  SoVectorizeAction* action = current->action();
  auto held = std::find_if(heldActions.begin(), heldActions.end(),
                           [action](const auto& a) { return a.get() == action; });
  if (current->ownsAction() && held != heldActions.end()) {
    // release comes before erase, or erasing the entry would delete the action the monitor now
    // owns.
    held->release();
    heldActions.erase(held);
  } else if (!current->ownsAction() && held == heldActions.end()) {
    heldActions.emplace_back(action);
  }
}

std::string RandomEditSession::setApply(const RandomEvent& event) {
  PoPrintMonitor* monitor = current->monitor();
  // The flags follow each call: a path or a list clears the other two, while a node, or no node,
  // changes only nodeSet.
  switch (event.c % 5) {
    case 0:
      monitor->setApply(scene.root());
      nodeSet = true;
      return "setApply (the scene)";
    case 1:
      monitor->setApply(scene.path());
      nodeSet = listSet = false;
      pathSet = true;
      return "setApply (a path)";
    case 2:
    case 3: {
      // Remainders 2 and 3 become the flags 0 and 1.
      const int flag = static_cast<int>(event.c % 5 - 2);
      monitor->setApply(scene.pathList(), flag);
      nodeSet = pathSet = false;
      listSet = true;
      return "setApply (a path list, flag " + std::to_string(flag) + ")";
    }
    default:
      monitor->setApply(static_cast<SoNode*>(nullptr));
      nodeSet = false;
      return "setApply (no node)";
  }
}

std::string RandomEditSession::setFilter(const RandomEvent& event) {
  // A few items withdrawn, or the choice of items offered at random.
  const unsigned long sparse = event.b & (event.b >> 5) & (event.b >> 11);
  switch (event.c % 3) {
    case 0: {
      // A bit of sparse is set only where three bits of event.b are set together, so few items are
      // hidden: 0x821 has bits 0, 5 and 11 and leaves just bit 0. The mask keeps the lowest 17
      // bits.
      const unsigned long shown = event.a & 0x1ffff, hidden = sparse & 0x1ffff;
      current->monitor()->setPrintFilter(shown, hidden);
      return "setPrintFilter " + std::to_string(shown) + " " + std::to_string(hidden);
    }
    case 1:
      current->monitor()->setPrintFilter(0x1ffff, 0);
      return "setPrintFilter (every item)";
    default: {
      const unsigned long shown = event.a & 0x7, hidden = sparse & 0x7;
      // For HPGL this does nothing, though the step is still told in words.
      current->setFormatFilter(shown, hidden);
      return "the format filter " + std::to_string(shown) + " " + std::to_string(hidden);
    }
  }
}

std::string RandomEditSession::check() {
  std::string problems;
  // The swap empties pending as it is taken, so each problem is told once.
  problems.swap(pending);
  problems += settingsProblems(*current->action());
  const int unit = current->unit();
  if (unit < 0 || unit > 2) problems += "the unit is " + std::to_string(unit) + "\n";
  // Empty when every flag is 0 or 1, so any text here is a problem.
  const std::string flags = current->badOutputFlags();
  if (!flags.empty()) problems += "output flags " + flags + "\n";
  return problems;
}

// RandomEditSession: one monitor under random edits, its scene, its files and the invariants checked after each event.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzMonitor.h"
#include "fuzz/FuzzScene.h"
#include "fuzz/RandomEvent.h"

class PoXtDialog;
class SoVectorizeAction;

// The session plays the user and the application: it edits the elements of
// every open window through the dialogs' user-edit entry point (buttons
// pressed, Accept among them), and calls the monitor's operations as an
// application does. Accept writes into files in the session's folder; each
// file is handed to its format's reader.
class RandomEditSession {
public:
  struct Figures {
    int events = 0;
    int accepts = 0;
    int filesRead = 0;     // written by an Accept and taken by the reader
    int filesUnread = 0;   // written, but no reader at hand or too large a plot for it
    int noFile = 0;        // Accepts that wrote nothing: no target, or a refused page or name
    int monitors = 0;      // monitors made, the first one included
  };

  // folder must exist; the session writes only there.
  RandomEditSession(FuzzFormat format, std::filesystem::path folder);
  ~RandomEditSession();
  RandomEditSession(const RandomEditSession&) = delete;
  RandomEditSession& operator=(const RandomEditSession&) = delete;

  // Performs the event on what is open now; returns what it did, in words.
  std::string perform(const RandomEvent& event);
  // "" when every invariant holds after the events performed so far, else
  // what broke: a setting not finite or out of range, an Accept whose file
  // its reader refused (or that wrote where it should not have), windows
  // left behind by a deleted monitor.
  std::string check();
  const Figures& figures() const { return counts; }

private:
  void makeMonitor();
  void dropMonitor();
  std::vector<PoXtDialog*> openWindows() const;
  std::string edit(const RandomEvent& event);
  std::string pressAccept(PoXtDialog* dialog, int index);
  std::string setAction(const RandomEvent& event);
  std::string setApply(const RandomEvent& event);
  std::string setFilter(const RandomEvent& event);
  // Takes over an action the monitor no longer owns, and lets go of one it owns again.
  void followOwnership();
  std::string fileNameFor(std::uint32_t seed) const;

  FuzzFormat format;
  std::filesystem::path folder;
  FuzzScene scene;
  std::vector<std::unique_ptr<SoVectorizeAction>> heldActions;  // owned by no monitor
  std::unique_ptr<FuzzMonitor> current;
  // The monitor's target, as setApply left it.
  bool nodeSet = false, pathSet = false, listSet = false;
  std::string pending;  // found while performing, told by the next check
  Figures counts;
};

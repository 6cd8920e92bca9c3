// PrintSession: one monitor of a chosen format together with the action it edits.
#pragma once

#include <string>
#include <utility>
#include <vector>

class PoPrintMonitor;
class SoNode;
class SoVectorOutput;
class SoVectorizeAction;

// The program hands the monitor an action of its own (not owned by the
// monitor), so that it can still read the settings and the output's error
// after Accept. A session destroys the monitor before the action.
class PrintSession {
public:
  typedef std::vector<std::pair<std::string, std::string>> Settings;

  virtual ~PrintSession() = default;

  virtual PoPrintMonitor& getMonitor() = 0;
  // Gives the monitor the scene to print (setApply); nullptr gives none.
  // The scene must outlive the session's use of it.
  virtual void setScene(SoNode* scene) = 0;
  virtual SoNode* getScene() const = 0;
  virtual SoVectorizeAction& getAction() = 0;
  virtual SoVectorOutput& getOutput() = 0;
  // The format's name as the user reads it ("HPGL").
  virtual const char* getFormatName() const = 0;
  // The output's own settings beyond its file name, as (name, value) pairs.
  virtual void addOutputSettings(Settings& settings) const = 0;
};

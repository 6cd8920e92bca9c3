// SettingsFile: the monitor's settings as LABEL=VALUE lines, written by --save-settings and read back by --settings.
#pragma once

#include <string>
#include <vector>

#include "BatchOptions.h"

class ElementFinder;
class SceneSource;

// A line for each setting of the monitor's window, top to bottom as a user
// would make them (Unit before the lengths typed in it): a text field's text,
// a choice's entry, a toggle's state, a slider's number, named as --set takes
// them, an item of a column as COLUMN/LABEL. The file name is left out, so
// that a preset kept with a project serves any file. Read back, each line is
// a --set step at the place of --settings among the steps; blank lines and
// lines starting with '#' are skipped.
class SettingsFile {
public:
  static std::string text(ElementFinder& finder);
  // Written the way a drawing is: a failed write leaves the earlier file.
  // Throws a BatchError (status 1) when it cannot be written.
  static void save(ElementFinder& finder, const std::string& file, const SceneSource& scene);
  // The steps of the file; throws a BatchError (status 2) naming the file
  // and the line when it cannot be read or a line is no LABEL=VALUE.
  static std::vector<BatchEdit> read(const std::string& file);
};

// PoMonitorMemory: a monitor's settings as LABEL=VALUE lines, read from its dialog and made again through the user-edit path.
#pragma once

#include <string>
#include <vector>

class PoPrintMonitor;

// What a window remembers of a monitor between runs (in QSettings, kept by
// PoPrintMonitorWindow). The lines are taken with every item shown (the
// presentation flat for the while, then put back), top to bottom as a user
// makes them, so Unit comes before the lengths typed in it: a text field's
// text, a choice's entry, a toggle's state, a slider's number. The file name
// is left out: the application names the file. A label met again gets "#2",
// "#3". Made again, each line is typed, chosen or slid as a user would
// (setString, setSelectedItem, setState, setValue, then valueChangedByUser);
// a line whose label or value the monitor no longer has is passed over.
class PoMonitorMemory {
public:
  static std::vector<std::string> take(PoPrintMonitor& monitor);
  // Returns the number of lines made.
  static int make(PoPrintMonitor& monitor, const std::vector<std::string>& lines);
};

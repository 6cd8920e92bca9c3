// AcceptReport: what one press of "* Accept *" left on disk, for the program to tell the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vectorize/HpglPlotReader.h"

class PrintSession;

// The monitor says nothing about its file; the report reads what happened
// from the session (was there a scene?), the output (it keeps the reason of
// its last failure) and the file itself.
struct AcceptReport {
  enum Result {
    WRITTEN,
    NOTHING_TO_DRAW,  // no scene: the monitor leaves the file alone
    WRITE_FAILED,     // the output failed; reason tells why
    NO_FILE           // the output says nothing failed, yet no file is there
  };
  Result result = NO_FILE;
  // Why nothing was written, in words, naming the file as shownName, on
  // one line.
  std::string reason;
  // The size of the file written, when it can be read; for a target that
  // is no regular file (a FIFO, a device), the bytes sent to it.
  std::optional<std::uintmax_t> bytes;
  // For a HPGL file, what it asks of a pen plotter, read from its text
  // (HpglPlotReader); none for other formats, and for a target that cannot
  // be read back (a FIFO, a device).
  std::optional<HpglPlotReader::Summary> plot;

  // fileName is the name Accept wrote to; shownName is how the user is told it.
  static AcceptReport check(PrintSession& session, const std::string& fileName,
                            const std::string& shownName);
};

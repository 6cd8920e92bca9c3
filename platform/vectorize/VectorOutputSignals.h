// VectorOutputSignals: the signals that end a process mid-write, made to leave no temporary file and a write to fail in words.
#pragma once

// A process ends at once on SIGINT, SIGTERM or SIGHUP, and on SIGXFSZ when a
// write passes the file-size limit; then a temporary file of an output stays
// on disk, and an output that went past the limit never says why.
//
// So while a named temporary file exists it is listed here, and a handler,
// put in place of the default action of those three signals (never of a
// handler or an ignore the program chose), removes every listed file and
// then ends the process by the signal as the default would. SIGXFSZ, when
// left to its default, is ignored instead: the write then fails with EFBIG
// ("File too large") and the output reports it.
//
// The list has a fixed number of places and is read by the handler without
// locks; a file that finds no place is only not removed on a signal.
class VectorOutputSignals {
public:
  // Called by each output as it opens: ignores SIGXFSZ if it is left to its
  // default.
  static void prepare();

  // Lists path (which must stay unchanged until unlisted) and returns its
  // place, or -1 when every place is taken.
  static int list(const char* path);
  static void unlist(int place);
};

// BatchRun: one batch run of print-monitor, from building the monitor to the file written.
#pragma once

#include <iosfwd>

struct BatchOptions;

class BatchRun {
public:
  // Writes what the run prints to out; throws a BatchError when it fails.
  static void run(const BatchOptions& options, std::ostream& out);
};

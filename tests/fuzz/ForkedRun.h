// runForked: a random-edit run in a child process, so that a crash, a sanitizer's report or a hang ends only the child.
#pragma once

#include <string>
#include <vector>

#include "fuzz/FuzzMonitor.h"
#include "fuzz/RandomEditSession.h"
#include "fuzz/RandomEvent.h"

struct ForkedOutcome {
  bool failed = false;
  // The event after which the run failed (an invariant broke, or the
  // process died while performing it); -1 when it did not fail or died
  // before the first event.
  int failedAt = -1;
  std::string problem;             // the broken invariant, or how the child ended
  std::vector<std::string> steps;  // the events performed, in words
  std::string report;              // what the child wrote to its error output
  RandomEditSession::Figures figures;
};

// What kind of failure an outcome is, without its numbers: the first
// sanitizer finding in the report, or else the first broken invariant or
// how the child ended. Shrinking keeps to sequences that fail in the same
// way, not in any way.
std::string failureKind(const ForkedOutcome& outcome);

// Runs the events on a new session in a child, in a folder of its own,
// and waits for it. The child ends with the run: it fails when an invariant
// breaks, when it dies (a crash, a sanitizer's report, leaks found at its
// exit) and when it is still running after timeoutSeconds.
ForkedOutcome runForked(FuzzFormat format, const std::vector<RandomEvent>& events,
                        unsigned timeoutSeconds);

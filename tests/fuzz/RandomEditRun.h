// runRandomEdits: a sequence of events played on a new session, the invariants checked after each.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/FuzzMonitor.h"
#include "fuzz/RandomEditSession.h"
#include "fuzz/RandomEvent.h"

struct RandomEditOutcome {
  int failedAt = -1;  // the event after which an invariant broke; -1 when none did
  std::string problem;
  std::vector<std::string> steps;  // what each event performed did, in words
  RandomEditSession::Figures figures;
};

// "500 events, 16 Accepts, 12 files read, ..." for the run's report.
std::string figuresText(const RandomEditSession::Figures& figures);

// Stops at the first event after which the check finds a problem. Each step
// is also written to log as it is performed, when a log is given, so that
// what a crash interrupts is on record up to it.
RandomEditOutcome runRandomEdits(FuzzFormat format, const std::vector<RandomEvent>& events,
                                 const std::filesystem::path& folder, std::ostream* log = nullptr);

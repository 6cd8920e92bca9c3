// random-edits: long random-edit runs of the monitors, each in a child process; a failing run is shrunk to its shortest failing sequence.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/ForkedRun.h"
#include "fuzz/RandomEditRun.h"
#include "fuzz/RandomEvent.h"
#include "fuzz/SequenceShrinker.h"

namespace {

// Runs seeded event sequences for the chosen formats and reports on each. main makes the events
// from a seed, plays them through runForked and adds up the figures. A failing run goes to
// shrinkAndTell, which replays shorter sequences in further children and prints the shortest that
// fails in the same way. A failure does not stop the remaining runs.
struct Options {
  std::vector<FuzzFormat> formats{FuzzFormat::PS, FuzzFormat::CGM, FuzzFormat::HPGL};
  std::uint64_t seed = 1;
  int events = 2000;
  int runs = 1;
  // Seconds for one child; every replay while shrinking gets the same.
  unsigned timeout = 600;
};

const char* const usage =
    "usage: random-edits [--format ps|cgm|hpgl|all] [--seed N] [--events N] [--runs N]\n"
    "                    [--timeout SECONDS]\n"
    "Runs N seeded random-edit runs per format (seeds N, N+1, ...), each in a child\n"
    "process, checking every setting and every accepted file after each event. A\n"
    "failing run is shrunk to the shortest sequence of its events that still fails,\n"
    "which is printed with what broke. Exit status 1 when a run failed.\n";

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Each option takes a value, so one that stands last without it ends in the usage text.
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (option == "--format") {
      FuzzFormat format;
      if (value == "all") continue;
      if (!formatFromName(value, format)) return false;
      options.formats = {format};
    } else if (option == "--seed") {
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (option == "--events") {
      options.events = std::atoi(value.c_str());
    } else if (option == "--runs") {
      options.runs = std::atoi(value.c_str());
    } else if (option == "--timeout") {
      options.timeout = static_cast<unsigned>(std::atoi(value.c_str()));
    } else {
      return false;
    }
  }
  // std::atoi gives 0 for text that is no number, so "--events x" is refused here.
  return options.events > 0 && options.runs > 0 && options.timeout > 0;
}

// The events up to the one where the run failed, then as few of them as
// still fail in the same way; printed with what the shortest one broke.
void shrinkAndTell(FuzzFormat format, std::vector<RandomEvent> events, const ForkedOutcome& first,
                   unsigned timeout) {
  // failedAt counts from 0: a failure at 11 keeps 12 events. With -1 there is no event to cut at,
  // and the whole sequence is shrunk.
  if (first.failedAt >= 0) events.resize(first.failedAt + 1);
  std::cout << "  shrinking " << events.size() << " events..." << std::endl;
  int replays = 0;
  const std::string kind = failureKind(first);
  std::vector<RandomEvent> shortest =
      shrinkSequence(events, [&](const std::vector<RandomEvent>& candidate) {
        ++replays;
        ForkedOutcome outcome = runForked(format, candidate, timeout);
        // A candidate that fails in another way counts as passing, so shrinking cannot drift from
        // the first failure to a different one.
        return outcome.failed && failureKind(outcome) == kind;
      });
  // The shrinker gives back only events, so they are run once more for their steps, problem and
  // error output. This run can pass where an earlier one failed, and the text below allows for
  // that.
  ForkedOutcome last = runForked(format, shortest, timeout);
  std::cout << "  shortest failing sequence (" << shortest.size() << " events, " << replays
            << " replays):\n";
  for (std::size_t i = 0; i < last.steps.size(); ++i)
    std::cout << "    " << i + 1 << ". " << last.steps[i] << "\n";
  std::cout << "  what broke: " << (last.failed ? last.problem : "(it passed when replayed)")
            << "\n";
  if (!last.report.empty()) std::cout << "  its error output:\n" << last.report;
  std::cout << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << usage;
    return 2;
  }
  int failures = 0;
  RandomEditSession::Figures total;
  for (FuzzFormat format : options.formats) {
    for (int run = 0; run < options.runs; ++run) {
      // Seed 5 with three runs gives 5, 6 and 7, the same for each format, so a failing run can be
      // repeated alone with its printed seed.
      const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(run);
      const std::vector<RandomEvent> events = randomEvents(seed, options.events);
      ForkedOutcome outcome = runForked(format, events, options.timeout);
      std::cout << formatName(format) << " seed " << seed << ": " << figuresText(outcome.figures);
      // Only the full runs are added up; replays made while shrinking are not.
      total.events += outcome.figures.events;
      total.accepts += outcome.figures.accepts;
      total.filesRead += outcome.figures.filesRead;
      total.filesUnread += outcome.figures.filesUnread;
      total.noFile += outcome.figures.noFile;
      total.monitors += outcome.figures.monitors;
      if (!outcome.failed) {
        std::cout << ": ok" << std::endl;
        continue;
      }
      ++failures;
      // Printed from 1 to match the numbered steps; a failure with failedAt -1 shows as event 0.
      std::cout << ": FAILED at event " << outcome.failedAt + 1 << ": " << outcome.problem
                << std::endl;
      shrinkAndTell(format, events, outcome, options.timeout);
    }
  }
  std::cout << "all runs: " << figuresText(total) << "; " << failures << " failed" << std::endl;
  // 1 means that a run failed; wrong options have already returned 2.
  return failures ? 1 : 0;
}

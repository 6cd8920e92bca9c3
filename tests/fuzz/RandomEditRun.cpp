// runRandomEdits: one session, event after event, until the end or the first broken invariant.
#include "fuzz/RandomEditRun.h"

// Feeds the events to one session in order, calling check after each perform because problems
// noticed while performing are told only there, and returns the steps, the figures and the first
// failure.
RandomEditOutcome runRandomEdits(FuzzFormat format, const std::vector<RandomEvent>& events,
                                 const std::filesystem::path& folder, std::ostream* log) {
  RandomEditOutcome outcome;
  {
    RandomEditSession session(format, folder);
    for (std::size_t i = 0; i < events.size(); ++i) {
      outcome.steps.push_back(session.perform(events[i]));
      // std::endl flushes, so finished steps survive a crash in a later one.
      if (log) *log << i << ": " << outcome.steps.back() << std::endl;
      std::string problem = session.check();
      if (!problem.empty()) {
        outcome.failedAt = static_cast<int>(i);
        outcome.problem = problem;
        break;
      }
    }
    // Copied inside the block, while the session still exists.
    outcome.figures = session.figures();
  }
  return outcome;
}

std::string figuresText(const RandomEditSession::Figures& f) {
  return std::to_string(f.events) + " events, " + std::to_string(f.accepts) + " Accepts, " +
         std::to_string(f.filesRead) + " files read, " + std::to_string(f.filesUnread) +
         " written but not read, " + std::to_string(f.noFile) + " without a file, " +
         std::to_string(f.monitors) + " monitors";
}

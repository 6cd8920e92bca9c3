// runForked: fork, run the events in the child, and read back what it wrote.
#include "fuzz/ForkedRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fuzz/RandomEditRun.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The child's result file: failedAt, the figures, then the problem.
void writeResult(const std::string& path, const RandomEditOutcome& outcome) {
  // The seven numbers fill the first line and the problem comes last, because it may run over
  // several lines. readResult must read them in this same order.
  std::ofstream out(path);
  const RandomEditSession::Figures& f = outcome.figures;
  out << outcome.failedAt << " " << f.events << " " << f.accepts << " " << f.filesRead << " "
      << f.filesUnread << " " << f.noFile << " " << f.monitors << "\n"
      << outcome.problem;
}

// False when the seven numbers cannot all be read, as when the child died before it wrote them.
// The outcome may then be partly filled, so the caller sets what it needs itself.
bool readResult(const std::string& path, ForkedOutcome& outcome) {
  std::ifstream in(path);
  RandomEditSession::Figures& f = outcome.figures;
  if (!(in >> outcome.failedAt >> f.events >> f.accepts >> f.filesRead >> f.filesUnread >>
        f.noFile >> f.monitors))
    return false;
  // Skips the newline after the numbers, which would otherwise become the first character of the
  // problem.
  in.ignore(1);
  std::ostringstream problem;
  problem << in.rdbuf();
  outcome.problem = problem.str();
  return true;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Must not return, or the child would go on into the parent's half of runForked. std::exit does
// not unwind the stack either, so the TempDir of runForked is not destroyed here and its files
// stay for the parent to read.
[[noreturn]] void runChild(FuzzFormat format, const std::vector<RandomEvent>& events,
                           const TempDir& dir, unsigned timeoutSeconds) {
  const std::filesystem::path work = dir.path() / "files";
  std::filesystem::create_directory(work);
  // Sanitizers report on stderr, so it goes to a file that the parent reads back as the report.
  int err = open((dir.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int out = open("/dev/null", O_WRONLY);
  if (err >= 0) dup2(err, 2);
  if (out >= 0) dup2(out, 1);
  // Nothing here handles SIGALRM, so it ends the child, and the parent recognizes a timeout by
  // that signal.
  alarm(timeoutSeconds);
  {
    // The inner block closes the log before the exit below, which would not destroy a local stream
    // and could lose its last lines.
    std::ofstream log(dir.path() / "steps");
    RandomEditOutcome outcome = runRandomEdits(format, events, work, &log);
    writeResult((dir.path() / "result").string(), outcome);
  }
  // exit, not _exit: the leak check runs at the exit of a sanitized child.
  std::exit(0);
}

std::string firstLine(const std::string& text, std::size_t from = 0) {
  const std::size_t end = text.find('\n', from);
  return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

// Reduces a failure to a text that stays the same from run to run, so that repeats can be matched.
// A sanitizer finding in the report takes precedence over the problem's first line, as it says
// more than a signal or a status.
std::string failureKind(const ForkedOutcome& outcome) {
  std::string kind = firstLine(outcome.problem);
  for (const char* finding : {"runtime error: ", "ERROR: AddressSanitizer: ", "ERROR: LeakSanitizer: "}) {
    const std::size_t at = outcome.report.find(finding);
    if (at != std::string::npos) {
      kind = firstLine(outcome.report, at);
      break;
    }
  }
  // Addresses, values and thread numbers differ from run to run.
  std::string words;
  // Digits, minus signs and dots are dropped and the rest is kept: "still running after 20 s"
  // loses its 20, and signals 6 and 11 both give "killed by signal ".
  for (std::size_t i = 0; i < kind.size(); ++i) {
    // A hexadecimal number goes as a whole, since its letters a to f would survive the digit test.
    if (kind.compare(i, 2, "0x") == 0) {
      i += 2;
      while (i < kind.size() && std::isxdigit(static_cast<unsigned char>(kind[i]))) ++i;
      // The loop's own increment follows, so one step back keeps the character after the number
      // from being skipped.
      --i;
    } else if (!std::isdigit(static_cast<unsigned char>(kind[i])) && kind[i] != '-' &&
               kind[i] != '.') {
      words += kind[i];
    }
  }
  return words;
}

ForkedOutcome runForked(FuzzFormat format, const std::vector<RandomEvent>& events,
                        unsigned timeoutSeconds) {
  // Made before the fork, so that parent and child use the same folder.
  TempDir dir;
  ForkedOutcome outcome;
  pid_t pid = fork();
  if (pid == 0) runChild(format, events, dir, timeoutSeconds);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    outcome.failed = true;
    outcome.problem = "the run could not be started";
    return outcome;
  }
  // The steps logged number the events performed; the last one is where a
  // dying child stopped.
  for (std::string& step : lines(readWholeFile(dir.path() / "steps")))
    outcome.steps.push_back(step.substr(step.find(": ") + 2));
  outcome.report = readWholeFile(dir.path() / "stderr");
  const bool finished = readResult((dir.path() / "result").string(), outcome);
  // Without a result the logged steps are the only count of events left.
  if (!finished) outcome.figures.events = static_cast<int>(outcome.steps.size());
  if (WIFSIGNALED(status)) {
    outcome.failed = true;
    // The last logged step is the one that was under way: with 12 steps logged this gives 11. It
    // is -1 if the child died before its first step, which is why failed is set separately.
    outcome.failedAt = static_cast<int>(outcome.steps.size()) - 1;
    outcome.problem = WTERMSIG(status) == SIGALRM
                          ? "still running after " + std::to_string(timeoutSeconds) + " s"
                          : "killed by signal " + std::to_string(WTERMSIG(status));
  } else if (!finished || WEXITSTATUS(status) != 0) {
    outcome.failed = true;
    if (!finished) outcome.failedAt = static_cast<int>(outcome.steps.size()) - 1;
    // Appended, because a finished child may have written a problem of its own. In that case
    // failedAt also stays as the child reported it.
    outcome.problem += "ended with status " + std::to_string(WEXITSTATUS(status)) +
                       (finished ? " after its last event (leaks?)" : "");
  } else {
    // The child exits with 0 even when an event failed, so the index in its result decides.
    outcome.failed = outcome.failedAt >= 0;
  }
  return outcome;
}

// ChildProcess: fork, two pipes (one for what the child tells, one it waits on), signal and wait.
#include "ChildProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vectorizetest {

namespace {

// In the child: its ends of the pipes.
int tellFd = -1;
int waitFd = -1;

}  // namespace

// If a pipe or the fork fails, pid stays at or becomes -1, and the other methods then have no
// child to signal or wait for.
ChildProcess::ChildProcess(const std::function<void()>& body) {
  int told[2], waits[2];
  if (pipe(told) != 0) return;
  if (pipe(waits) != 0) {
    close(told[0]);
    close(told[1]);
    return;
  }
  pid = fork();
  if (pid == 0) {
    close(told[0]);
    // The child must drop its copy of this write end, or waitForParent would never see the pipe
    // close when the parent goes.
    close(waits[1]);
    tellFd = told[1];
    waitFd = waits[0];
    body();
    // Leaves without running the exit handlers and static destructors inherited from the test
    // program.
    _exit(0);
  }
  // While the parent held this write end, nextLine and wait could never reach the end of the
  // child's output.
  close(told[1]);
  close(waits[0]);
  fromChild = told[0];
  toChild = waits[1];
}

ChildProcess::~ChildProcess() {
  if (pid > 0 && !waited) {
    kill(pid, SIGKILL);
    wait();
  }
  if (fromChild >= 0) close(fromChild);
  if (toChild >= 0) close(toChild);
}

void ChildProcess::tell(const std::string& text) {
  if (::write(tellFd, text.data(), text.size()) < 0) _exit(3);
}

void ChildProcess::waitForParent() {
  char byte;
  while (read(waitFd, &byte, 1) > 0) {
  }
}

// Reads may bring half a line or several, so the surplus stays in pending for the next call. At
// the end, an unfinished line is returned as it is.
std::string ChildProcess::nextLine() {
  for (;;) {
    std::string::size_type end = pending.find('\n');
    if (end != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      return line;
    }
    char buffer[512];
    ssize_t n = fromChild >= 0 ? read(fromChild, buffer, sizeof buffer) : 0;
    if (n <= 0) {
      std::string rest;
      rest.swap(pending);
      return rest;
    }
    pending.append(buffer, static_cast<std::string::size_type>(n));
  }
}

void ChildProcess::sendSignal(int signal) {
  if (pid > 0) kill(pid, signal);
}

ChildProcess::End ChildProcess::wait() {
  End end;
  // Closing comes first, as it releases a child in waitForParent. Draining comes before waitpid,
  // since a child blocked on a full pipe could not exit.
  if (toChild >= 0) {
    close(toChild);
    toChild = -1;
  }
  char buffer[512];
  ssize_t n;
  while (fromChild >= 0 && (n = read(fromChild, buffer, sizeof buffer)) > 0)
    pending.append(buffer, static_cast<std::string::size_type>(n));
  end.told.swap(pending);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) {
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  waited = true;
  return end;
}

}  // namespace vectorizetest

// VectorOutputSignals: a lock-free list of temporary files, removed by a handler of the signals that end a process.
#include "vectorize/VectorOutputSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <unistd.h>

namespace {

constexpr int places = 64;
std::atomic<const char*> listed[places];

const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Runs with the default action back in place (SA_RESETHAND) and the signal
// not blocked (SA_NODEFER), so raising it again ends the process.
void removeListedAndEnd(int signal) {
  int savedErrno = errno;
  for (std::atomic<const char*>& place : listed)
    if (const char* path = place.load()) unlink(path);
  raise(signal);
  errno = savedErrno;
}

// Takes over the signals whose default action is still in place.
void installHandlers() {
  for (int signal : endingSignals) {
    struct sigaction current;
    if (sigaction(signal, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction handler = {};
    handler.sa_handler = removeListedAndEnd;
    handler.sa_flags = SA_RESETHAND | SA_NODEFER | SA_RESTART;
    sigemptyset(&handler.sa_mask);
    sigaction(signal, &handler, nullptr);
  }
}

}  // namespace

void VectorOutputSignals::prepare() {
  struct sigaction current;
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
      current.sa_handler == SIG_DFL)
    std::signal(SIGXFSZ, SIG_IGN);
}

int VectorOutputSignals::list(const char* path) {
  static std::once_flag handlersInstalled;
  std::call_once(handlersInstalled, installHandlers);
  for (int place = 0; place < places; ++place) {
    const char* empty = nullptr;
    if (listed[place].compare_exchange_strong(empty, path)) return place;
  }
  return -1;
}

void VectorOutputSignals::unlist(int place) {
  if (place >= 0 && place < places) listed[place].store(nullptr);
}

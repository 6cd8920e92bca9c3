// ChildProcess: a forked child that runs a test's body, tells its parent lines through a pipe, and can be sent a signal.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace vectorizetest {

class ChildProcess {
public:
  // How the child ended, and everything it told.
  struct End {
    bool exited = false;  // by _exit (code), else by a signal
    int code = -1;
    int signal = 0;
    std::string told;
  };

  // Forks; the child runs body and exits with 0 (or the code body exits with).
  explicit ChildProcess(const std::function<void()>& body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // In the child: sends text to the parent.
  static void tell(const std::string& text);
  // In the child: waits until the parent ends it (a signal) or goes.
  static void waitForParent();

  // In the parent: what the child told up to the next newline ("" at its end).
  std::string nextLine();
  void sendSignal(int signal);
  // Reads the rest of what was told and waits for the end.
  End wait();

private:
  pid_t pid = -1;
  int fromChild = -1;
  int toChild = -1;
  std::string pending;
  bool waited = false;
};

}  // namespace vectorizetest

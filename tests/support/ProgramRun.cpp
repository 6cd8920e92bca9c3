// runProgram and runShell: fork, exec and wait, with the child's output in files or a pipe.
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs child processes and collects their output and status. runShell reads one pipe to its end
// before pclose, while runProgram sends the two streams to separate files and reads them with
// readWholeFile once waitpid has returned, so neither stream can fill a pipe and block the child.
// If no child could be started, both return their result with status -1 and no output.
ShellResult runShell(const std::string& command) {
  ShellResult run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir,
                         const std::filesystem::path& captureDir,
                         const std::vector<std::string>& environment) {
  const std::filesystem::path outFile = captureDir / "stdout", errFile = captureDir / "stderr";
  pid_t pid = fork();
  if (pid == 0) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    std::vector<std::string> settings = environment;
    // putenv keeps the pointer and not a copy, so settings has to live until execv. Coming after
    // the unsetenv calls, a given DISPLAY=... still takes effect.
    for (std::string& setting : settings) putenv(setting.data());
    std::string path = program;
    std::vector<std::string> copies = args;
    std::vector<char*> argv{path.data()};
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The files are opened before chdir, so a relative captureDir means the same directory here as
    // in the parent, which reads them later.
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(workDir.c_str()) != 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio buffers inherited from
    // the parent.
    _exit(127);
  }
  ProgramResult result;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
  // A child ended by signal 9 gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = readWholeFile(outFile);
  result.err = readWholeFile(errFile);
  return result;
}

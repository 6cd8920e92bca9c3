// runProgram and runShell: run a program as a child process and capture what it printed and its status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Runs program with args in workDir, its output captured through files in
// captureDir. The child sees no display (DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM removed) but the variables given ("NAME=VALUE").
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir,
                         const std::filesystem::path& captureDir,
                         const std::vector<std::string>& environment = {});

// What a command run by the shell printed, standard output and error
// together, and its exit status (-1 when it did not exit).
struct ShellResult {
  int status = -1;
  std::string output;
};
ShellResult runShell(const std::string& command);

std::string readWholeFile(const std::filesystem::path& path);

// runProgram: runs a program as a child process and captures what it printed and its status.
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

std::string readWholeFile(const std::filesystem::path& path);

// print-monitor run as a process: batch or window by the options and the display, and its picture
// of the window.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs print-monitor in an empty working directory with no display in its
// environment but the variables given ("NAME=VALUE").
class PrintMonitorGui : public ::testing::Test {
protected:
  PrintMonitorGui() { fs::create_directory(work()); }

  fs::path work() const { return fs::path(dir.path()) / "work"; }

  std::string listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
  }

  Result run(const std::vector<std::string>& environment, const std::vector<std::string>& args) {
    fs::path outFile = dir.path() / "stdout", errFile = dir.path() / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
      std::vector<std::string> settings = environment;
      for (std::string& setting : settings) putenv(setting.data());
      std::string program = PRINT_MONITOR_PATH;
      std::vector<std::string> copies = args;
      std::vector<char*> argv{program.data()};
      for (std::string& arg : copies) argv.push_back(arg.data());
      argv.push_back(nullptr);
      int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || chdir(work().c_str()) != 0) _exit(126);
      dup2(out, 1);
      dup2(err, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
    Result result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    return result;
  }

  TempDir dir;
};

TEST_F(PrintMonitorGui, RunsInBatchModeWhenNoOneCanSeeAWindow) {
  struct Case {
    const char* why;
    std::vector<std::string> environment;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no display", {}, {}},
      {"the offscreen platform has no screen", {"QT_QPA_PLATFORM=offscreen"}, {}},
      {"--batch, even with a display", {"DISPLAY=:97"}, {"--batch"}},
      {"--set asks for batch work", {"DISPLAY=:97"}, {"--set", "Orientation=Landscape"}},
      {"--press asks for batch work", {"DISPLAY=:97"}, {"--press", "Geometry"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(work());
    fs::create_directory(work());
    Result r = run(c.environment, c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("wrote myFile.ps (PostScript, ", 0), 0u) << r.out;
    EXPECT_EQ(listing(), "myFile.ps");
  }
}

TEST_F(PrintMonitorGui, ScreenshotPicturesTheWindowAndWritesNoDrawing) {
  for (const std::vector<std::string>& environment :
       std::vector<std::vector<std::string>>{{"QT_QPA_PLATFORM=offscreen"}, {}}) {
    SCOPED_TRACE(environment.empty() ? "no display at all" : environment[0]);
    fs::remove_all(work());
    fs::create_directory(work());
    Result r = run(environment, {"--format", "cgm", "--screenshot", "cgm.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "saved a picture of the window to cgm.png\n");
    EXPECT_EQ(listing(), "cgm.png");
    std::string png = readFile(work() / "cgm.png");
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  }
}

TEST_F(PrintMonitorGui, WindowOptionsThatCannotWorkAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--gui"}, "no display to open the window on"},
      {{"--gui", "--batch"}, "--gui and --batch cannot be given together"},
      {{"--batch", "--screenshot", "a.png"}, "--screenshot needs the window"},
      {{"--gui", "--list"}, "--list prints the elements in batch mode"},
      {{"--screenshot", "a.png", "--show-settings"}, "--show-settings prints the settings"},
      {{"--screenshot="}, "--screenshot needs a FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Result r = run({}, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(listing(), "");
  }
}

}  // namespace

// print-monitor run as a process: batch or window by the options and the display, and its picture
// of the window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Result = ProgramResult;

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
    return runProgram(PRINT_MONITOR_PATH, args, work(), dir.path(), environment);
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
    std::string png = readWholeFile(work() / "cgm.png");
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

// print-monitor run as a process: batch or window by the options and the display, and its pictures
// of the window and of the page.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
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

  // What the window remembers goes into this test's folder.
  Result run(std::vector<std::string> environment, const std::vector<std::string>& args) {
    environment.push_back("XDG_CONFIG_HOME=" + (fs::path(dir.path()) / "config").string());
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

// The preview is the page as the file would hold it, after the edits: a
// PostScript drawing in colour, or in grey levels once "Color" is off.
TEST_F(PrintMonitorGui, PreviewPicturesThePageAsTheFileWouldHoldIt) {
  struct Case {
    std::vector<std::string> args;
    bool coloured;
  };
  const Case cases[] = {{{"--preview", "page.png"}, true},
                        {{"--set", "Color=Black/White", "--preview", "page.png"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coloured ? "coloured" : "black and white");
    fs::remove_all(work());
    fs::create_directory(work());
    Result r = run({}, c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "saved the preview of the page to page.png\n");
    EXPECT_EQ(listing(), "page.png");
    QImage page((work() / "page.png").c_str());
    ASSERT_FALSE(page.isNull());
    // An A4 sheet at 100 dots per inch.
    EXPECT_NEAR(page.width(), 827, 2);
    EXPECT_NEAR(page.height(), 1169, 2);
    int colouredPixels = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        QColor pixel = page.pixelColor(x, y);
        if (std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                std::min({pixel.red(), pixel.green(), pixel.blue()}) > 40)
          ++colouredPixels;
      }
    if (c.coloured) EXPECT_GT(colouredPixels, 10000);
    else EXPECT_EQ(colouredPixels, 0);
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
      {{"--batch", "--preview", "a.png"}, "--preview draws with the window's painter"},
      {{"--preview", "a.png", "--list"}, "--list prints the elements in batch mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Result r = run({}, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(listing(), "");
  }
}

// A display named but not there: said in words with status 2, not Qt's
// abort.
TEST_F(PrintMonitorGui, ADisplayThatDoesNotAnswerIsToldWithStatus2) {
  Result r = run({"DISPLAY=:97"}, {"--gui"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err,
            "print-monitor: cannot open the window: no display answers at :97; use --batch, or "
            "--screenshot FILE for a picture of the window\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(listing(), "");
}

// The run ends as the window does: a cancelled window has a status of its
// own, so that "print-monitor --gui && lpr FILE" stops; a failed Accept
// before it is told too. Qt's note of the runtime folder it makes (the
// child has no XDG_RUNTIME_DIR) does not reach the user.
TEST_F(PrintMonitorGui, ACancelledWindowEndsWithStatus3) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
    const char* listing;
  };
  const Case cases[] = {
      {"cancelled", {"--gui", "--press", "* Cancel *"}, 3, "cancelled: nothing was written\n", "",
       ""},
      {"accepted", {"--gui", "--press", "* Accept *"}, 0, "wrote ", "", "myFile.ps"},
      {"a failed Accept, then cancelled",
       {"--gui", "--output", "no-such-folder/page.ps", "--press", "* Accept *", "--press",
        "* Cancel *"},
       3, "cancelled: nothing was written\n", "print-monitor: Nothing was written: cannot open",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(work());
    fs::create_directory(work());
    Result r = run({"QT_QPA_PLATFORM=offscreen"}, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("QStandardPaths"), std::string::npos) << r.err;
    EXPECT_EQ(listing(), c.listing);
  }
}

// In the window the settings are saved as the window leaves them, also when
// it was cancelled.
TEST_F(PrintMonitorGui, SaveSettingsWritesWhatTheWindowLeft) {
  Result r = run({"QT_QPA_PLATFORM=offscreen"},
                 {"--gui", "--set", "Orientation=Landscape", "--press", "* Cancel *",
                  "--save-settings", "preset.txt"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.out, "saved the settings to preset.txt\ncancelled: nothing was written\n");
  std::string preset = readWholeFile(work() / "preset.txt");
  EXPECT_NE(preset.find("\nOrientation=Landscape\n"), std::string::npos) << preset;
  EXPECT_EQ(listing(), "preset.txt");
}

// The picture takes every window of the run: an editor opened with --press
// stands beside the monitor's window.
TEST_F(PrintMonitorGui, ScreenshotTakesTheEditorWindowsToo) {
  Result alone = run({}, {"--screenshot", "alone.png"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  Result pens = run({}, {"--press", "Pen Description", "--screenshot", "pens.png"});
  ASSERT_EQ(pens.status, 0) << pens.err;
  QImage monitor((work() / "alone.png").c_str());
  QImage both((work() / "pens.png").c_str());
  ASSERT_FALSE(monitor.isNull());
  ASSERT_FALSE(both.isNull());
  EXPECT_GT(both.width(), monitor.width() + 100) << "the pen table's window beside it";
  EXPECT_GE(both.height(), monitor.height());
}

}  // namespace

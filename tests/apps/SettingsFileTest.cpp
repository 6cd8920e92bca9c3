// print-monitor's settings files run as a process: --save-settings writes LABEL=VALUE lines that
// --settings reads back through the edits, the same file and the same drawing; bad files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class SettingsFiles : public ::testing::Test {
protected:
  SettingsFiles() { fs::create_directory(work()); }

  fs::path work() const { return fs::path(dir.path()) / "work"; }
  ProgramResult run(const std::vector<std::string>& args) {
    return runProgram(PRINT_MONITOR_PATH, args, work(), dir.path());
  }
  void write(const char* name, const std::string& text) {
    std::ofstream(work() / name, std::ios::binary) << text;
  }
  std::string read(const char* name) const { return readWholeFile(work() / name); }

  TempDir dir;
};

// A preset made with edits in any order (and a unit that changes every
// length) is saved top to bottom and read back into the same settings and
// the same drawing, for each kind of element: text, choice, toggle, slider.
TEST_F(SettingsFiles, SavedSettingsReadBackIntoTheSameDrawing) {
  ProgramResult saved =
      run({"--format", "cgm", "--set", "Line Joins=Rounded", "--set", "Unit=Inchs", "--set",
           "Width=5", "--set", "Background=Visible", "--set", "Nominal width=0.02", "--set",
           "Version=3", "--output", "first.cgm", "--save-settings", "preset.txt"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out,
            "wrote first.cgm (CGM, " + std::to_string(fs::file_size(work() / "first.cgm")) +
                " bytes)\nsaved the settings to preset.txt\n");
  std::string preset = read("preset.txt");
  EXPECT_EQ(preset.rfind("Unit=Inchs\nGeometry/Width=5\nGeometry/Height=", 0), 0u) << preset;
  for (const char* line : {"\nBackground/Background=Visible\n",
                           "\nPrinting Control/Line Joins=Rounded\n",
                           "\nPrinting Control/Nominal width=0.02\n", "\nCGM/Version=3\n"})
    EXPECT_NE(preset.find(line), std::string::npos) << line << " in\n" << preset;
  EXPECT_EQ(preset.find("Filename"), std::string::npos) << "a preset serves any file";

  ProgramResult again = run({"--format", "cgm", "--settings", "preset.txt", "--output",
                             "second.cgm", "--save-settings", "again.txt"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(read("again.txt"), preset);
  EXPECT_EQ(read("second.cgm"), read("first.cgm"));

  // Its place among the steps counts: a --set after it wins.
  ProgramResult later =
      run({"--format", "cgm", "--settings", "preset.txt", "--set", "Version=1",
           "--show-settings"});
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_NE(later.out.find("cgm version = 1\n"), std::string::npos) << later.out;
}

TEST_F(SettingsFiles, AFileThatCannotBeReadIsRefusedAndNothingIsWritten) {
  write("bad.txt", "# a preset\n\nUnit=Inchs\nno equals sign here\n");
  write("unknown.txt", "Unit=Inchs\nNo Such Label=1\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {{"--settings", "bad.txt"}, 2,
       "print-monitor: bad.txt line 4: a setting is LABEL=VALUE, got 'no equals sign here'\n"},
      {{"--settings", "missing.txt"}, 2,
       "print-monitor: cannot read the settings file missing.txt: No such file or directory\n"},
      {{"--settings", "unknown.txt"}, 1, "print-monitor: no element is labelled 'No Such Label'"},
      {{"--settings="}, 2, "print-monitor: --settings needs a FILE\n"},
      {{"--save-settings", "no-such-folder/preset.txt"}, 1,
       "print-monitor: cannot save the settings: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    ProgramResult r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(work() / "myFile.ps") && c.status == 2) << "nothing written";
  }
}

}  // namespace

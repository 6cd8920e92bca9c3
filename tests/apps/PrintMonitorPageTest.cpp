// print-monitor's sheets, margins, fit and scale, measured in the PostScript files through Ghostscript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

constexpr double pointsPerMm = 72 / 25.4;

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// Where Ghostscript's bbox device finds ink, on a page of the size given.
Box inkOf(const fs::path& file, int width, int height) {
  ShellResult run = runShell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox -dDEVICEWIDTHPOINTS=" +
                             std::to_string(width) + " -dDEVICEHEIGHTPOINTS=" +
                             std::to_string(height) + " -dFIXEDMEDIA " + file.string());
  EXPECT_EQ(run.status, 0) << run.output;
  std::smatch m;
  Box box;
  if (std::regex_search(run.output, m,
                        std::regex("%%HiResBoundingBox: ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) "
                                   "([-0-9.]+)")))
    box = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
  else
    ADD_FAILURE() << "no ink: " << run.output;
  return box;
}

class PrintMonitorPage : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "print-monitor-page-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
    work = base / "work";
    fs::create_directory(work);
  }
  void TearDown() override { fs::remove_all(base); }

  ProgramResult run(const std::vector<std::string>& args) {
    return runProgram(PRINT_MONITOR_PATH, args, work, base);
  }
  std::string model(const std::string& name, const std::string& content) {
    std::ofstream(base / name, std::ios::binary) << content;
    return (base / name).string();
  }
  std::string header(const std::string& file) {
    std::string ps = readWholeFile(work / file);
    return ps.substr(0, ps.find("%%EndComments"));
  }

  fs::path base, work;
};

// The sheet the file names is the one asked for, and on a page of that size
// Ghostscript finds the drawing area's border (drawn inside the area) the
// margins away from every edge.
TEST_F(PrintMonitorPage, SheetsAndMarginsAreWhereGhostscriptPrintsThem) {
  if (runShell("command -v gs").status != 0) GTEST_SKIP() << "Ghostscript is not installed";
  struct Case {
    std::vector<std::string> args;
    const char* media;
    int width, height;
    const char* orientation;
    double marginX, marginY;
  } cases[] = {
      {{"--paper", "A4", "--margins", "15"}, "A4", 595, 842, "Portrait", 15, 15},
      {{"--paper=letter", "--margins=10,20", "--set", "Orientation=Landscape"},
       "Letter", 612, 792, "Landscape", 10, 20},
      {{"--set", "Orientation=Landscape", "--paper", "A3", "--fit"}, "A3", 842, 1191,
       "Landscape", 10, 10},
      {{"--margins", "25"}, "A4", 595, 842, "Portrait", 25, 25},
      {{"--paper", "200x300", "--margins", "0"}, "Custom", 567, 850, "Portrait", 0, 0},
      {{"--paper", "tabloid", "--margins", "5,8"}, "Tabloid", 792, 1224, "Portrait", 5, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.media);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--set", "Border Width=1", "--output", "page.ps"});
    ProgramResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string comments = header("page.ps");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(comments, m,
                                  std::regex("\n%%DocumentMedia: (\\w+) (\\d+) (\\d+) 0 \\(\\) "
                                             "\\(\\)\n")))
        << comments;
    EXPECT_EQ(m[1], c.media);
    int width = std::stoi(m[2]), height = std::stoi(m[3]);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_NE(comments.find(std::string("\n%%Orientation: ") + c.orientation + "\n"),
              std::string::npos);
    Box ink = inkOf(work / "page.ps", width, height);
    // Whole points of media: half a point of slack, and the border's hair.
    const double slack = 0.6;
    EXPECT_NEAR(ink.left, c.marginX * pointsPerMm, slack);
    EXPECT_NEAR(width - ink.right, c.marginX * pointsPerMm, slack);
    EXPECT_NEAR(ink.bottom, c.marginY * pointsPerMm, slack);
    EXPECT_NEAR(height - ink.top, c.marginY * pointsPerMm, slack);

    // Still an EPS: cropped to its bounding box, Ghostscript draws it.
    ShellResult eps = runShell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r10 "
                               "-sOutputFile=" + (work / "page.png").string() + " " +
                               (work / "page.ps").string());
    EXPECT_EQ(eps.status, 0) << eps.output;
    EXPECT_TRUE(fs::exists(work / "page.png"));
    fs::remove(work / "page.png");
  }
}

// "1:1" prints a 40 mm part 40 mm long. A glTF is in metres: its 0.04 m
// plate, seen through its orthographic camera, comes out 40 mm wide and high
// in Ghostscript's ink. An OBJ says no unit: --model-unit mm gives it, and
// its 40 mm plate seen from the front (the perspective view print-monitor
// puts on it, the plate in the plane the scale holds in) is 40 mm too; at
// 1:2, 20 mm.
TEST_F(PrintMonitorPage, AFixedScalePrintsThePartAtItsSize) {
  if (runShell("command -v gs").status != 0) GTEST_SKIP() << "Ghostscript is not installed";
  std::string buffer;
  for (float f : {-0.02f, -0.02f, 0.0f, 0.02f, -0.02f, 0.0f, 0.02f, 0.02f, 0.0f, -0.02f, 0.02f,
                  0.0f})
    buffer.append(reinterpret_cast<const char*>(&f), sizeof f);
  for (unsigned short i : {0, 1, 2, 0, 2, 3})
    buffer.append(reinterpret_cast<const char*>(&i), sizeof i);
  model("plate.bin", buffer);
  std::string gltf = model("plate.gltf", R"({"asset": {"version": "2.0"}, "scene": 0,
    "scenes": [{"nodes": [0, 1]}],
    "nodes": [{"mesh": 0}, {"translation": [0, 0, 1], "camera": 0}],
    "cameras": [{"type": "orthographic",
                 "orthographic": {"xmag": 0.05, "ymag": 0.05, "znear": 0.01, "zfar": 10}}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "buffers": [{"uri": "plate.bin", "byteLength": 60}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                    {"buffer": 0, "byteOffset": 48, "byteLength": 12}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
                   "min": [-0.02, -0.02, 0], "max": [0.02, 0.02, 0]},
                  {"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"}]})");
  std::string obj = model("plate.obj", "v -20 -20 0\nv 20 -20 0\nv 20 20 0\nv -20 20 0\n"
                                       "f 1 2 3 4\n");
  struct Case {
    std::vector<std::string> args;
    double side;  // mm
  } cases[] = {
      {{gltf, "--paper", "A4", "--scale", "1:1"}, 40},
      {{gltf, "--scale", "1:1", "--set", "Orientation=Landscape"}, 40},
      {{obj, "--view", "front", "--model-unit", "mm", "--paper", "A5", "--scale", "1:1"}, 40},
      {{obj, "--view", "front", "--model-unit", "cm", "--scale", "1:20"}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--output", "part.ps"});
    ProgramResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    Box ink = inkOf(work / "part.ps", 842, 1191);
    EXPECT_NEAR((ink.right - ink.left) / pointsPerMm, c.side, 0.15);
    EXPECT_NEAR((ink.top - ink.bottom) / pointsPerMm, c.side, 0.15);
  }
}

// The window's runs take the page options too: --preview draws the whole
// sheet at 100 dots per inch, an A5 sheet turned or not 583 x 827 pixels.
TEST_F(PrintMonitorPage, ThePreviewShowsTheSheetAsked) {
  for (const char* orientation : {"Portrait", "Landscape"}) {
    SCOPED_TRACE(orientation);
    ProgramResult r = run({"--paper", "A5", "--margins", "20", "--set",
                           std::string("Orientation=") + orientation, "--preview", "page.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    ShellResult size = runShell("identify -format '%w %h' " + (work / "page.png").string());
    if (size.status != 0) GTEST_SKIP() << "ImageMagick's identify is not installed";
    EXPECT_EQ(size.output, "583 827");
    EXPECT_FALSE(fs::exists(work / "myFile.ps")) << "a preview writes no drawing";
  }
}

TEST_F(PrintMonitorPage, WhatCannotBeHadIsRefusedInWordsAndWritesNothing) {
  std::string obj = model("plate.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"--scale", "1:1"}, 1,
       "print-monitor: --scale needs the model's unit, which the scene does not say: give "
       "--model-unit mm, cm, m or in\n"},
      {{obj, "--scale", "1:1"}, 1, "--scale needs the model's unit"},
      {{obj, "--model-unit", "m", "--scale", "1:1"}, 1,
       "print-monitor: cannot set the page: at that scale the drawing is"},
      {{"--paper", "A4", "--margins", "110"}, 1,
       "print-monitor: cannot set the page: margins of 110 and 110 mm leave nothing of a 210 x "
       "297 mm sheet\n"},
      {{"--paper", "B5"}, 2, "print-monitor: --paper: unknown paper 'B5' (known: A0, A1, A2"},
      {{"--margins", "1,2,3"}, 2, "print-monitor: --margins: margins are one length or X,Y"},
      {{"--scale", "1:2", "--fit"}, 2, "--fit and --scale cannot be given together"},
      {{"--model-unit", "yd"}, 2, "unknown unit 'yd' (known: mm, cm, m, in)"},
      {{"--fit=yes"}, 2, "option --fit takes no argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ProgramResult r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(work / "myFile.ps"));
  }
}

}  // namespace

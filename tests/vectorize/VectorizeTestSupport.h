// Helpers of the vectorize tests: temporary directories, files, programs on PATH, and a small test page.
#pragma once

#include "scene/SbColor.h"
#include "vectorize/SoVectorizeAction.h"

#include <string>
#include <vector>

namespace vectorizetest {

// A fresh directory under TMPDIR (or /tmp), removed with its contents at the end.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return dir; }
  std::string file(const std::string& name) const { return dir + "/" + name; }
  // The names in the directory, hidden ones included.
  std::vector<std::string> list() const;

private:
  std::string dir;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);
long fileSize(const std::string& path);

// The full path of a program found on PATH, or "" when there is none.
std::string findProgram(const std::string& name);

struct CommandResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};
// Runs argv (argv[0] a full path) with no shell and collects its output.
CommandResult runCommand(const std::vector<std::string>& argv);

// An RGB picture as Ghostscript's ppmraw device writes it, rows from the top.
struct Pixmap {
  int width = 0, height = 0;
  std::string data;
  SbColor at(int x, int y) const;
};
// The picture of a binary PPM file's content; width 0 when it is none.
Pixmap readPpm(const std::string& content);
// The picture of a PNG file's content (8-bit grey, RGB or RGBA, not
// interlaced; alpha over white); width 0 when it is none.
Pixmap readPng(const std::string& content);

// The bytes a zlib (or, gzip true, a gzip) stream inflates to; "" and
// ok false when it is no whole stream.
std::string inflate(const std::string& stream, bool gzip, bool* ok = nullptr);

// Takes a picture of a file with headless Chromium (the browser found on
// PATH as chromium, or ""), width x height CSS pixels (96 per inch), into
// png; a profile of its own under dir. Returns what it said.
CommandResult chromiumScreenshot(const std::string& chromium, const std::string& file,
                                 int width, int height, const std::string& png,
                                 const std::string& dir);

// The small neutral page the reader tests write: a drawing area of 100 x 150
// mm at 20, 30 mm, an orange background (1, 0.5, 0) and a blue border 2 x
// 0.5 mm wide.
void setUpTestPage(SoVectorizeAction& action);

// Writes what action draws of an empty scene into path; returns the output's
// error message ("" on success).
std::string writePage(SoVectorizeAction& action, const std::string& path);

}  // namespace vectorizetest

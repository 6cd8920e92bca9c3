// PrintMonitorFilesTest: print-monitor as a process against what can go wrong with the files it reads and writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Result = ProgramResult;

// Runs print-monitor in work/, an empty folder of its own, with what it
// printed captured beside it.
class PrintMonitorFiles : public ::testing::Test {
protected:
  PrintMonitorFiles() { fs::create_directory(work()); }

  fs::path work() const { return dir.path() / "work"; }
  std::string at(const std::string& name) const { return (work() / name).string(); }

  Result run(const std::vector<std::string>& args) {
    return runProgram(PRINT_MONITOR_PATH, args, work(), dir.path());
  }

  // print-monitor with its files limited to blocks of 512 bytes (by the
  // shell's ulimit, as a user would set it).
  Result runLimited(int blocks, const std::vector<std::string>& args) {
    std::vector<std::string> shellArgs = {"-c", "ulimit -f " + std::to_string(blocks) +
                                                    " && exec \"$0\" \"$@\"",
                                          PRINT_MONITOR_PATH};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return runProgram("/bin/sh", shellArgs, work(), dir.path());
  }

  std::string model() {
    std::ofstream(at("model.obj")) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    return at("model.obj");
  }

  TempDir dir;
};

void write(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

bool hasHiddenFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string()[0] == '.') return true;
  return false;
}

std::string readAvailable(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// --- targets that are no regular file are written as they are ----------------------

TEST_F(PrintMonitorFiles, StandardOutputCarriesTheDrawingAlone) {
  for (const char* name : {"-", "/dev/stdout"}) {
    SCOPED_TRACE(name);
    Result r = run({"--output", name, "--show-settings"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("%!PS", 0), 0u) << r.out.substr(0, 40);
    const std::string told =
        "wrote /dev/stdout (PostScript, " + std::to_string(r.out.size()) + " bytes)\n";
    EXPECT_EQ(r.err.rfind(told, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("\noutput file name = /dev/stdout\n"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(work()));
  }
}

TEST_F(PrintMonitorFiles, AFifoIsWrittenAndStaysAFifo) {
  const std::string fifo = at("plot.hpgl");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // there before the writer
  ASSERT_GE(reader, 0);
  Result r = run({"--output", fifo});
  std::string drawing = readAvailable(reader);
  close(reader);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "wrote " + fifo + " (HPGL, " + std::to_string(drawing.size()) + " bytes)\n");
  EXPECT_EQ(drawing.rfind("IN;", 0), 0u) << drawing.substr(0, 20);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_FALSE(hasHiddenFile(work()));
}

// Device nodes of the test's own, so that no test writes to /dev.
TEST_F(PrintMonitorFiles, ADeviceIsWrittenAndStaysADevice) {
  struct Case {
    const char* name;
    unsigned minor;  // of the memory devices: 3 null, 7 full
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"null", 3, 0, ""},
      {"full", 7, 1, "print-monitor: cannot write '" + at("full") + "': No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string node = at(c.name);
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0)
      GTEST_SKIP() << "cannot make a device node: " << std::strerror(errno);
    Result r = run({"--output", node});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err, c.err);
    if (c.status == 0) {
      EXPECT_EQ(r.out.rfind("wrote " + node + " (PostScript, ", 0), 0u) << r.out;
    }
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(node)));
  }
  EXPECT_FALSE(hasHiddenFile(work()));
}

TEST_F(PrintMonitorFiles, ALinkThatLeadsNowhereMakesItsFile) {
  fs::create_symlink("made.ps", work() / "link.ps");
  Result r = run({"--output", "link.ps"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work() / "link.ps")));
  EXPECT_EQ(readWholeFile(work() / "made.ps").rfind("%!PS", 0), 0u);
}

// --- the model is never written --------------------------------------------------

TEST_F(PrintMonitorFiles, TheModelIsWrittenByNoName) {
  const std::string file = model();
  fs::create_hard_link(file, work() / "hard.obj");
  fs::create_symlink("model.obj", work() / "soft.obj");
  struct Case {
    std::vector<std::string> args;
    std::string named;  // as the refusal names the file
    const char* what;   // what the refusal is of
  };
  const Case cases[] = {
      {{"--output", file}, file, ""},
      {{"--output", "hard.obj"}, "hard.obj", ""},
      {{"--output", "soft.obj"}, "soft.obj", ""},
      {{"--set", "Filename=./model.obj"}, "./model.obj", ""},
      {{"--screenshot", "model.obj"}, "model.obj", "cannot save the picture of the window: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    std::vector<std::string> args = c.args;
    args.push_back(file);
    Result r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(std::string("print-monitor: ") + c.what + "cannot write '" + c.named +
                         "': it is the model '" + file + "'\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readWholeFile(file), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  }
  EXPECT_FALSE(hasHiddenFile(work()));
}

// A glTF's buffer is as much the model as the .gltf itself, and a buffer
// named outside the model's folder is not read at all.
TEST_F(PrintMonitorFiles, TheFilesAModelNamesAreKeptAndConfinedToItsFolder) {
  const std::string bin(36, '\0');  // three corners at the origin: an empty drawing will do
  write(at("tri.bin"), bin);
  const std::string gltf = R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
 "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
 "buffers": [{"byteLength": 36, "uri": "URI"}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [0, 0, 0]}]})";
  const auto withUri = [&](const std::string& uri) {
    std::string text = gltf;
    return text.replace(text.find("URI"), 3, uri);
  };
  write(at("tri.gltf"), withUri("tri.bin"));
  fs::create_directory(work() / "inner");
  write(at("inner/evil.gltf"), withUri("../tri.bin"));

  Result kept = run({"--output", "tri.bin", "tri.gltf"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("cannot write 'tri.bin': it is a file the model 'tri.gltf' reads"),
            std::string::npos)
      << kept.err;
  EXPECT_EQ(readWholeFile(at("tri.bin")), bin);

  Result confined = run({"--output", "out.ps", "inner/evil.gltf"});
  EXPECT_EQ(confined.status, 2);
  EXPECT_NE(confined.err.find("../tri.bin': it lies outside the model's folder"),
            std::string::npos)
      << confined.err;
  EXPECT_FALSE(fs::exists(work() / "out.ps"));
}

// --- pictures are written as drawings are ----------------------------------------

TEST_F(PrintMonitorFiles, AFailedPictureSaysWhyAndLeavesTheEarlierOne) {
  write(at("earlier.png"), "the earlier picture");
  fs::create_directory(work() / "folder");
  struct Case {
    std::string file;
    int blocks;  // the file-size limit; 0 for none
    std::string reason;
  };
  const Case cases[] = {
      {"folder", 0, "cannot open for writing 'folder': Is a directory"},
      {"missing/a.png", 0, "cannot open for writing 'missing/a.png': No such file or directory"},
      {"earlier.png", 8, "cannot write 'earlier.png': File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> args = {"--screenshot", c.file};
    Result r = c.blocks ? runLimited(c.blocks, args) : run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    const std::string told = "print-monitor: cannot save the picture of the window: " + c.reason;
    EXPECT_NE(r.err.find(told + "\n"), std::string::npos) << r.err;
  }
  EXPECT_EQ(readWholeFile(work() / "earlier.png"), "the earlier picture");
  EXPECT_FALSE(hasHiddenFile(work()));
  EXPECT_FALSE(fs::exists(work() / "missing"));
}

// --- the file-size limit ends nothing ---------------------------------------------

TEST_F(PrintMonitorFiles, TheFileSizeLimitIsToldAndLeavesTheEarlierFile) {
  write(at("big.ps"), "earlier");
  Result r = runLimited(1, {"--output", "big.ps"});
  EXPECT_EQ(r.status, 1) << "a status of 153 is the end by SIGXFSZ";
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "print-monitor: cannot write 'big.ps': File too large\n");
  EXPECT_EQ(readWholeFile(work() / "big.ps"), "earlier");
  EXPECT_FALSE(hasHiddenFile(work()));
}

// --- a limit on memory is told in words ----------------------------------------------

// Two million copies of one triangle, 4 bytes each in the file: the reader
// and the drawing need some 300 bytes a face, far beyond the 400 MB of
// address space the shell leaves the run. Whether the reader or the drawing
// runs out first depends on the machine; either is told in words, never as
// "std::bad_alloc", and writes nothing.
TEST_F(PrintMonitorFiles, RunningOutOfMemoryIsToldInWords) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space and ends the program "
                  "where an allocation fails instead of throwing std::bad_alloc; this test "
                  "runs in a build without sanitizers";
#endif
  std::string ply =
      "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
      "property float y\nproperty float z\nelement face 2000000\n"
      "property list uchar uchar vertex_indices\nend_header\n";
  const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  ply.append(reinterpret_cast<const char*>(corners), sizeof corners);
  for (int i = 0; i < 2000000; ++i) ply += std::string("\3\0\1\2", 4);
  write(at("many.ply"), ply);
  Result r = runProgram("/bin/sh",
                        {"-c", "ulimit -v 400000 && exec \"$0\" \"$@\"", PRINT_MONITOR_PATH,
                         "--output", "many.ps", "many.ply"},
                        work(), dir.path());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("more memory than the machine gives the program"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(work() / "many.ps"));
  EXPECT_FALSE(hasHiddenFile(work()));
}

// --- models that are no regular file -------------------------------------------------

// A writer waits on the FIFO beside the run; if print-monitor opened the
// FIFO, the writer gives it a model and the run goes on to a file. After the
// run a reader lets a writer that was never needed finish.
TEST_F(PrintMonitorFiles, AFifoAsModelIsRefusedBeforeItIsOpened) {
  const std::string fifo = at("pipe.obj");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::thread writer([&] {
    int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    if (::write(fd, text.data(), text.size()) < 0) {
    }
    close(fd);
  });
  Result r = run({"--output", "out.ps", fifo});
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (reader >= 0) close(reader);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "print-monitor: cannot read model '" + fifo +
                       "': it is a FIFO, not a regular file\n");
  EXPECT_FALSE(fs::exists(work() / "out.ps"));
}

// --- messages ---------------------------------------------------------------------------

TEST_F(PrintMonitorFiles, FileNamesWithControlCharactersStayOnOneLine) {
  Result written = run({"--output", "a\nb.ps"});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "wrote a\\nb.ps (PostScript, " +
                             std::to_string(fs::file_size(work() / "a\nb.ps")) + " bytes)\n");
  Result refused = run({"--output", "no\tsuch\ndir/a.ps"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "print-monitor: cannot open for writing 'no\\tsuch\\ndir/a.ps': No such file or "
            "directory\n");
  Result model = run({"no\nsuch.obj"});
  EXPECT_EQ(model.status, 2);
  EXPECT_EQ(model.err, "print-monitor: cannot read model 'no\\nsuch.obj': no such file\n");
}

// /proc/self/status is a file no one may write; there is no folder to make
// a file in for anyone, root included.
TEST_F(PrintMonitorFiles, AFileOfTheSystemIsRefusedForWhatItIs) {
  Result r = run({"--output", "/proc/self/status"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("print-monitor: cannot ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("'/proc/self/status': "), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("No such file or directory"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

}  // namespace

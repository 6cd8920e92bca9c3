// Tests of SoVectorOutput: replacing and writing in place, files kept or not writable, long names, failures and signals.
#include "ChildProcess.h"
#include "VectorizeTestSupport.h"

#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "scene/SoSeparator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vectorizetest;

namespace {

// An output of no particular format, driven the way the writers drive it.
class PlainOutput : public SoVectorOutput {};

// One row of the table of opens that must fail. The test builds the path from relativePath and
// absolute, then looks for both the path and the reason in the error message.
struct OpenFailureCase {
  const char* name;
  const char* relativePath;  // under the test's directory; nullptr for a null name
  bool absolute;             // relativePath is used as it is
  const char* reason;        // part of the message; "" to check only that it names the file
};

const OpenFailureCase openFailures[] = {
    {"missingDirectory", "no/such/dir/a.ps", false, "No such file or directory"},
    {"targetIsADirectory", "sub", false, "Is a directory"},
    {"trailingSlash", "sub/", false, "Is a directory"},
    // Nothing can be created in /proc, not even by root.
    {"unwritableDirectory", "/proc/print-monitors-test.ps", true, ""},
};

class OutputOpenFailure : public testing::TestWithParam<OpenFailureCase> {};

TEST_P(OutputOpenFailure, ReturnsZeroWithTheFileAndTheReasonAndLeavesNoFile) {
  const OpenFailureCase& c = GetParam();
  TempDir dir;
  // Made for every row, even those that don't use it, so the listing at the end is the same for
  // the whole table: "sub" and nothing else.
  mkdir(dir.file("sub").c_str(), 0755);
  std::string path = c.absolute ? c.relativePath : dir.file(c.relativePath);
  PlainOutput output;
  EXPECT_EQ(output.openOutputFile(path.c_str()), 0);
  EXPECT_FALSE(output.isOpen());
  EXPECT_TRUE(output.hadError());
  std::string message = output.getErrorMessage();
  EXPECT_NE(message.find(path), std::string::npos) << message;
  // Finding "" succeeds at position 0 in any string, so a row with an empty reason passes here
  // whatever the system says.
  EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  EXPECT_STREQ(output.getFileName(), path.c_str());
  output.write("data");  // does nothing
  output.closeOutputFile();
  EXPECT_EQ(dir.list(), std::vector<std::string>{"sub"});
}

INSTANTIATE_TEST_SUITE_P(Table, OutputOpenFailure, testing::ValuesIn(openFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The same output takes both names one after the other, so the second refusal also shows that a
// null name after a failure gives the same message and not a crash.
TEST(SoVectorOutput, EmptyOrNullNameIsRefusedWithAMessage) {
  PlainOutput output;
  EXPECT_EQ(output.openOutputFile(""), 0);
  EXPECT_NE(std::string(output.getErrorMessage()).find("no file name"), std::string::npos);
  EXPECT_EQ(output.openOutputFile(nullptr), 0);
  EXPECT_TRUE(output.hadError());
  EXPECT_NE(std::string(output.getErrorMessage()).find("no file name"), std::string::npos);
}

TEST(SoVectorOutput, WritesThroughATemporaryFileRenamedOnClose) {
  TempDir dir;
  std::string target = dir.file("out.txt");
  PlainOutput output;
  ASSERT_EQ(output.openOutputFile(target.c_str()), 1);
  EXPECT_TRUE(output.isOpen());
  output.write("hello ");
  output.write("world");
  // While open, the target is not there yet; the temporary file beside it
  // is hidden, or has no name at all.
  std::vector<std::string> names = dir.list();
  ASSERT_LE(names.size(), 1u);
  // rfind with position 0 can only match at the start, so this is a "begins with" test: a dot, the
  // target's name and another dot.
  for (const std::string& name : names) EXPECT_EQ(name.rfind(".out.txt.", 0), 0u) << name;
  EXPECT_FALSE(fileExists(target));
  output.closeOutputFile();
  EXPECT_FALSE(output.isOpen());
  EXPECT_FALSE(output.hadError());
  EXPECT_EQ(readFile(target), "hello world");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"out.txt"});
}

TEST(SoVectorOutput, ReplacingAFileKeepsItsPermissions) {
  TempDir dir;
  std::string target = dir.file("kept.txt");
  writeFile(target, "old");
  // chmod sets the mode exactly, whatever the umask left on the new file. A temporary file renamed
  // over the target brings its own mode along, so 0640 survives only if the output carries it
  // over.
  chmod(target.c_str(), 0640);
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(target.c_str()));
  output.write("new");
  output.closeOutputFile();
  EXPECT_EQ(readFile(target), "new");
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(SoVectorOutput, ReplacingThroughASymbolicLinkKeepsTheLink) {
  TempDir dir;
  std::string real = dir.file("real.txt");
  std::string link = dir.file("link.txt");
  writeFile(real, "old");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(link.c_str()));
  output.write("new");
  output.closeOutputFile();
  struct stat info;
  // lstat looks at the link itself, where stat would follow it. A rename onto the link's own name
  // would put a regular file there and leave real.txt at "old"; the two checks below catch both.
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(readFile(real), "new");
}

TEST(SoVectorOutput, RestartDropsWhatWasWritten) {
  TempDir dir;
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(dir.file("r.txt").c_str()));
  // The first text is longer on purpose. If restarting only went back to the start without cutting
  // the file, "second" would cover the first 6 characters and the file would read "seconddrawing,
  // longer".
  output.write("first drawing, longer");
  output.restartContent();
  output.write("second");
  output.closeOutputFile();
  EXPECT_EQ(readFile(dir.file("r.txt")), "second");
}

TEST(SoVectorOutput, OpeningAgainClosesThePreviousFileFirst) {
  TempDir dir;
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(dir.file("a.txt").c_str()));
  output.write("A");
  // No closeOutputFile comes before this: the second open itself has to finish a.txt, and finish
  // it as a success, so that "A" is found under its final name below.
  ASSERT_TRUE(output.openOutputFile(dir.file("b.txt").c_str()));
  output.write("B");
  output.closeOutputFile();
  EXPECT_EQ(readFile(dir.file("a.txt")), "A");
  EXPECT_EQ(readFile(dir.file("b.txt")), "B");
  EXPECT_STREQ(output.getFileName(), dir.file("b.txt").c_str());
}

TEST(SoVectorOutput, AnOutputDestroyedWhileOpenIsDiscarded) {
  TempDir dir;
  std::string target = dir.file("never.txt");
  writeFile(target, "earlier");
  {
    PlainOutput output;
    ASSERT_TRUE(output.openOutputFile(target.c_str()));
    output.write("unfinished");
  }
  EXPECT_EQ(readFile(target), "earlier");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"never.txt"});
}

TEST(SoVectorOutput, AFailedOpenAfterASuccessReportsTheNewFile) {
  TempDir dir;
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(dir.file("ok.txt").c_str()));
  output.closeOutputFile();
  EXPECT_FALSE(output.hadError());
  // This open fails on the same output that has just succeeded, so the message must name
  // missing/x.txt and not the file before it. The next successful open must in turn leave an empty
  // message.
  EXPECT_EQ(output.openOutputFile(dir.file("missing/x.txt").c_str()), 0);
  EXPECT_NE(std::string(output.getErrorMessage()).find("missing/x.txt"), std::string::npos);
  ASSERT_TRUE(output.openOutputFile(dir.file("ok.txt").c_str()));  // a new open clears it
  EXPECT_FALSE(output.hadError());
  EXPECT_STREQ(output.getErrorMessage(), "");
  output.closeOutputFile();
}

// Runs body in a child process whose files may not grow beyond limit bytes:
// the kernel then fails the writes with EFBIG, as a full disk fails them with
// ENOSPC. SIGXFSZ is left to its default, which would end the child there
// without a word unless the output keeps it from that. The child reports its
// error message through a pipe.
std::string runWithFileSizeLimit(rlim_t limit, void (*body)(const std::string&),
                                 const std::string& target) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    signal(SIGXFSZ, SIG_DFL);
    // The limits are read first so that only the soft one changes and the hard one is passed back
    // as it was.
    struct rlimit rl;
    getrlimit(RLIMIT_FSIZE, &rl);
    rl.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &rl);
    // The bodies are plain functions that get only the target's name, so the pipe is put at the
    // fixed descriptor 3, where reportToParent writes. The read end is closed beforehand, so it
    // cannot be what sits at 3. The size limit concerns files, not the pipe.
    dup2(fds[1], 3);
    body(target);
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent, so
    // nothing the test program had pending is printed twice.
    _exit(0);
  }
  // The read loop below ends only when no write end is open any more. If the parent kept its own,
  // read would wait forever after the child had gone.
  close(fds[1]);
  std::string message;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) message.append(buffer, n);
  close(fds[0]);
  int status = 0;
  // Waiting comes after the pipe is read to its end, so a child with a long message cannot block
  // on a full pipe while the parent waits for it.
  waitpid(pid, &status, 0);
  // A death by signal or a bad exit code is turned into text too. The caller searches the result
  // for "cannot write", so such an end fails the test and shows up in its output.
  if (WIFSIGNALED(status)) return "child ended by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return message;
}

// Sends the output's final state to descriptor 3, which runWithFileSizeLimit has set up. "no
// error" is sent in words, so that a write that wrongly succeeded can be told from a child that
// said nothing.
void reportToParent(const SoVectorOutput& output) {
  std::string message = output.hadError() ? output.getErrorMessage() : "no error";
  if (::write(3, message.data(), message.size()) < 0) _exit(3);
}

void writeLargeBlock(const std::string& target) {
  PlainOutput output;
  // An open that fails here is not the case under test; exit code 2 reaches the caller as "child
  // failed".
  if (!output.openOutputFile(target.c_str())) _exit(2);
  std::string block(100000, 'x');  // beyond the stream's buffer: fwrite itself fails
  output.write(block);
  output.write("more");  // sticky: nothing more happens
  output.closeOutputFile();
  reportToParent(output);
}

void applyPostScriptPage(const std::string& target) {
  SoVectorizePSAction action;
  setUpTestPage(action);
  writePage(action, target);  // a small file: the flush at close fails
  reportToParent(*action.getOutput());
}

// A row names the function that does the writing in the child. It is a plain function pointer, as
// runWithFileSizeLimit expects, so the body takes nothing but the target's path.
struct FullDiskCase {
  const char* name;
  void (*body)(const std::string&);
};

class OutputFullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(OutputFullDisk, FailedWriteLeavesTheEarlierFileAndNoTemporary) {
  TempDir dir;
  std::string target = dir.file("page.out");
  // Written by the parent, before the fork and without the limit. The child's limit of 64 bytes is
  // then far below the 100000 bytes of writeLargeBlock.
  writeFile(target, "the earlier good file");
  std::string message = runWithFileSizeLimit(64, GetParam().body, target);
  EXPECT_NE(message.find("cannot write"), std::string::npos) << message;
  EXPECT_NE(message.find(target), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
  EXPECT_EQ(readFile(target), "the earlier good file");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"page.out"});
}

const FullDiskCase fullDiskCases[] = {
    {"failingWrite", writeLargeBlock},
    {"failingFlushAtClose", applyPostScriptPage},
};

INSTANTIATE_TEST_SUITE_P(Table, OutputFullDisk, testing::ValuesIn(fullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoVectorOutput, ApplyWithoutAnOpenOutputWritesNothing) {
  TempDir dir;
  SoVectorizeHPGLAction action;
  setUpTestPage(action);
  auto root = new SoSeparator;
  // The reference keeps the root alive through apply; unref gives it up again, and with it the
  // node.
  root->ref();
  action.apply(root);
  root->unref();
  EXPECT_FALSE(action.getOutput()->isOpen());
  EXPECT_FALSE(action.getOutput()->hadError());
  EXPECT_TRUE(dir.list().empty());
}

TEST(SoVectorOutput, EachApplyWritesTheWholeDrawingAnew) {
  TempDir dir;
  SoVectorizePSAction action;
  setUpTestPage(action);
  SoVectorOutput* output = action.getOutput();
  ASSERT_TRUE(output->openOutputFile(dir.file("twice.ps").c_str()));
  auto root = new SoSeparator;
  root->ref();
  action.apply(root);
  action.apply(root);
  root->unref();
  output->closeOutputFile();
  std::string content = readFile(dir.file("twice.ps"));
  EXPECT_EQ(content.find("%!PS"), 0u);
  // Searching from position 1 steps over the header already found at 0, so any hit is a second
  // document. It would appear if the second apply added to the first drawing instead of replacing
  // it.
  EXPECT_EQ(content.find("%!PS", 1), std::string::npos) << "two documents in one file";
}

// --- what is no regular file is written in place ------------------------------------

// The names in a folder, hidden ones included, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  // The iterator leaves out only "." and "..", so forgotten hidden files show up. Its order is
  // unspecified, hence the sort before names are compared with a fixed list.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool isLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Follows links and gives 0 when there is no file. Comparing the number before and after a write
// tells a file written in place (same inode) from one replaced by a rename (another inode).
ino_t inodeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Reads until read returns 0 or fails. The descriptors given to it are non-blocking: an empty pipe
// whose write end is still open then fails with EAGAIN and ends the loop, where a blocking one
// would hang the test.
std::string readAvailable(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// What a case made beside the output, for its check.
struct SpecialTarget {
  int readEnd = -1;  // where the drawing can be read back (a FIFO, a pipe)
  int held = -1;     // a descriptor that must stay open while the output writes
  ino_t inode = 0;   // of the regular file reached through /proc
  std::string skip;  // why the case cannot run here
  // Closes what setUp opened; -1 marks a descriptor that was never opened. In the test this object
  // is declared after the TempDir, so it goes first and the descriptors are closed before the
  // folder is cleared away.
  ~SpecialTarget() {
    if (readEnd >= 0) close(readEnd);
    if (held >= 0) close(held);
  }
};

// A device node of the test's own, so that no test ever writes to /dev.
void makeDevice(const TempDir& dir, SpecialTarget& target, unsigned minor) {
  std::string path = dir.file("target");
  // Making a device node takes privileges an ordinary user lacks, so a failure here is a reason to
  // skip and not an error of the output.
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
    target.skip = std::string("cannot make a device node: ") + std::strerror(errno);
    return;
  }
  // The node may be made and still not open, as on a file system mounted without device access.
  // This trial open finds that out before the output is blamed for it.
  int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) target.skip = std::string("cannot open a device node here: ") + std::strerror(errno);
  else close(fd);
}

// Uses lstat, so a link that leads to a device does not count: the node itself must still be
// there.
bool isCharacterDevice(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// The test runs setUp, writes "drawing" to dir/target, then runs check. The lambdas capture
// nothing, so that they convert to function pointers; whatever check needs from setUp travels in
// the SpecialTarget.
struct SpecialCase {
  const char* name;
  void (*setUp)(const TempDir& dir, SpecialTarget& target);  // makes dir/target
  const char* reason;  // the reason the write fails; "" when it succeeds
  void (*check)(const TempDir& dir, const SpecialTarget& target);
};

const SpecialCase specialCases[] = {
    {"fifo",
     [](const TempDir& dir, SpecialTarget& target) {
       mkfifo(dir.file("target").c_str(), 0644);
       // A reader is there first, so the output's open does not wait.
       target.readEnd = open(dir.file("target").c_str(), O_RDONLY | O_NONBLOCK);
     },
     "",
     [](const TempDir& dir, const SpecialTarget& target) {
       struct stat info;
       ASSERT_EQ(lstat(dir.file("target").c_str(), &info), 0);
       EXPECT_TRUE(S_ISFIFO(info.st_mode));
       EXPECT_EQ(readAvailable(target.readEnd), "drawing");
     }},
    {"pipeOfTheProcessThroughProc",  // as /dev/stdout leads to one
     [](const TempDir& dir, SpecialTarget& target) {
       int fds[2];
       // Non-blocking because the write end stays open in held while check reads: readAvailable
       // stops at the empty pipe instead of waiting for more.
       ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
       target.readEnd = fds[0];
       // The name under /proc/self/fd exists only as long as the descriptor is open, so the write
       // end is held until after the check.
       target.held = fds[1];
       std::string self = "/proc/self/fd/" + std::to_string(fds[1]);
       ASSERT_EQ(symlink(self.c_str(), dir.file("target").c_str()), 0);
     },
     "",
     [](const TempDir& dir, const SpecialTarget& target) {
       EXPECT_TRUE(isLink(dir.file("target")));
       EXPECT_EQ(readAvailable(target.readEnd), "drawing");
     }},
    {"openFileOfTheProcessThroughProc",  // /dev/stdout of a shell's '>'
     [](const TempDir& dir, SpecialTarget& target) {
       // Longer than the new text on purpose. Writing the 7 bytes of "drawing" without first
       // emptying the file would leave "drawingier, longer text".
       writeFile(dir.file("real.txt"), "an earlier, longer text");
       // Read access is enough, since the descriptor only keeps the /proc name alive. The output
       // opens the file for writing itself, by way of the link.
       target.held = open(dir.file("real.txt").c_str(), O_RDONLY);
       target.inode = inodeOf(dir.file("real.txt"));
       std::string self = "/proc/self/fd/" + std::to_string(target.held);
       ASSERT_EQ(symlink(self.c_str(), dir.file("target").c_str()), 0);
     },
     "",
     [](const TempDir& dir, const SpecialTarget& target) {
       EXPECT_TRUE(isLink(dir.file("target")));
       EXPECT_EQ(readFile(dir.file("real.txt")), "drawing");
       EXPECT_EQ(inodeOf(dir.file("real.txt")), target.inode) << "the open file was replaced";
     }},
    {"linkThatLeadsNowhere",
     [](const TempDir& dir, SpecialTarget&) {
       // The link's text is relative, so it is resolved from the folder the link is in and not
       // from the working directory. made.txt does not exist yet; the output has to create it
       // there and leave the link alone.
       ASSERT_EQ(symlink("made.txt", dir.file("target").c_str()), 0);
     },
     "",
     [](const TempDir& dir, const SpecialTarget&) {
       EXPECT_TRUE(isLink(dir.file("target")));
       EXPECT_EQ(readFile(dir.file("made.txt")), "drawing");
     }},
    {"chainOfRelativeLinks",
     [](const TempDir& dir, SpecialTarget&) {
       mkdir(dir.file("sub").c_str(), 0755);
       writeFile(dir.file("sub/real.txt"), "earlier");
       // This link lies in sub, so its "real.txt" means sub/real.txt. Following target to
       // sub/second and then resolving "real.txt" from the outer folder would miss it, and
       // sub/real.txt would still hold "earlier".
       ASSERT_EQ(symlink("real.txt", dir.file("sub/second").c_str()), 0);
       ASSERT_EQ(symlink("sub/second", dir.file("target").c_str()), 0);
     },
     "",
     [](const TempDir& dir, const SpecialTarget&) {
       EXPECT_TRUE(isLink(dir.file("target")));
       EXPECT_TRUE(isLink(dir.file("sub/second")));
       EXPECT_EQ(readFile(dir.file("sub/real.txt")), "drawing");
     }},
    {"nullDevice", [](const TempDir& dir, SpecialTarget& target) { makeDevice(dir, target, 3); },
     "",
     [](const TempDir& dir, const SpecialTarget&) {
       // Nothing can be read back here. What counts is that the node is still a device: a rename
       // over it would have left a regular file.
       EXPECT_TRUE(isCharacterDevice(dir.file("target")));
     }},
    {"fullDevice", [](const TempDir& dir, SpecialTarget& target) { makeDevice(dir, target, 7); },
     "No space left on device",
     [](const TempDir& dir, const SpecialTarget&) {
       EXPECT_TRUE(isCharacterDevice(dir.file("target")));
     }},
};

// GoogleTest finds this by overload and prints a failing case by its name instead of dumping the
// bytes of the struct.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class OutputSpecialTarget : public testing::TestWithParam<SpecialCase> {};

TEST_P(OutputSpecialTarget, IsWrittenAsItIsAndStaysWhatItWas) {
  const SpecialCase& c = GetParam();
  TempDir dir;
  SpecialTarget target;
  c.setUp(dir, target);
  // Checked before the open, because a case that cannot run may have left no target, and the
  // output would then make a regular file of that name.
  if (!target.skip.empty()) GTEST_SKIP() << target.skip;
  const std::string path = dir.file("target");
  PlainOutput output;
  ASSERT_EQ(output.openOutputFile(path.c_str()), 1) << output.getErrorMessage();
  output.write("drawing");
  output.closeOutputFile();
  // Fetched only after the close: "drawing" is short enough to sit in a buffer, so a failing
  // device may not be noticed until the buffer is flushed.
  std::string message = output.getErrorMessage();
  if (*c.reason) {
    EXPECT_TRUE(output.hadError());
    EXPECT_EQ(message, "cannot write '" + path + "': " + c.reason);
  } else {
    EXPECT_FALSE(output.hadError()) << message;
    EXPECT_EQ(output.getBytesWritten(), 7u);
  }
  c.check(dir, target);
  // Temporary files have names that begin with a dot, so one left beside the target shows here.
  // Files that setUp made have ordinary names and are let through.
  for (const std::string& name : dir.list()) EXPECT_NE(name[0], '.') << "left behind: " << name;
}

INSTANTIATE_TEST_SUITE_P(Table, OutputSpecialTarget, testing::ValuesIn(specialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoVectorOutput, WhatWasSentInPlaceCannotBeTakenBack) {
  TempDir dir;
  const std::string path = dir.file("fifo");
  mkfifo(path.c_str(), 0644);
  // The reader is opened before the output, since opening a FIFO for writing normally waits until
  // someone reads. O_NONBLOCK keeps this open from waiting for a writer in turn.
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(path.c_str()));
  output.restartContent();  // nothing sent yet: nothing to take back
  output.write("first");
  EXPECT_FALSE(output.hadError());
  // Now "first" is on its way to the reader, so restarting is an error. The error lasts: "second"
  // is dropped, and the reader gets "first" alone.
  output.restartContent();
  output.write("second");
  output.closeOutputFile();
  EXPECT_TRUE(output.hadError());
  EXPECT_EQ(std::string(output.getErrorMessage()),
            "cannot write '" + path + "' again: what was sent to it cannot be taken back");
  EXPECT_EQ(readAvailable(reader), "first");
  close(reader);
}

// --- files the output must keep ---------------------------------------------------------

TEST(SoVectorOutput, AKeptFileIsWrittenByNoneOfItsNames) {
  TempDir dir;
  const std::string model = dir.file("model.obj");
  writeFile(model, "v 0 0 0\n");
  // A hard link shares the inode and a symbolic one leads to it, so comparing path strings would
  // miss both. The refusal has to rest on which file the name reaches.
  ASSERT_EQ(link(model.c_str(), dir.file("hard.obj").c_str()), 0);
  ASSERT_EQ(symlink("model.obj", dir.file("soft.obj").c_str()), 0);
  PlainOutput output;
  // The second argument is the wording for the user: it ends up after "it is" in the refusal.
  output.keepFile(model.c_str(), "the model 'model.obj'");
  output.keepFile(dir.file("missing.obj").c_str(), "nothing");  // no file: ignored
  for (const char* name : {"model.obj", "hard.obj", "soft.obj", "./model.obj"}) {
    SCOPED_TRACE(name);
    // Joined by hand so that "./model.obj" keeps its spelling; the message must repeat the path
    // just as it was given.
    const std::string path = dir.path() + "/" + name;
    EXPECT_EQ(output.openOutputFile(path.c_str()), 0);
    EXPECT_EQ(std::string(output.getErrorMessage()),
              "cannot write '" + path + "': it is the model 'model.obj'");
  }
  EXPECT_EQ(readFile(model), "v 0 0 0\n");
  // The same output must still accept another file, so neither the kept file nor the four refusals
  // before it block later opens.
  ASSERT_TRUE(output.openOutputFile(dir.file("other.ps").c_str()));
  output.closeOutputFile();
  EXPECT_FALSE(output.hadError()) << output.getErrorMessage();
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"hard.obj", "model.obj", "other.ps", "soft.obj"}));
}

// --- files the user may not write --------------------------------------------------------

// The permission cases run as nobody when the tests run as root (root may
// write anything), as the user running them otherwise.
const uid_t nobodyId = 65534;

bool runningAsRoot() { return geteuid() == 0; }

struct PermissionCase {
  const char* name;
  bool rootsFile;       // the earlier file is root's (only root can arrange that)
  mode_t fileMode;
  bool folderWritable;  // the user may make files in its folder
  const char* told;     // "written", or the reason the user's open fails
  bool sameFile;        // the earlier file is written in place, not replaced
};

// A rename needs write permission on the folder only, so the files of the first two rows could be
// replaced though the user may not write them; the output must refuse all the same. In the third
// row no temporary file can be made, so the file is written in place. The last is replaced: a new
// inode, but still mode 0604. sameFile is true for refusals because the file is never touched.
const PermissionCase permissionCases[] = {
    {"readOnlyFileOfTheUser", false, 0444, true, "Permission denied", true},
    {"rootsFileInTheUsersFolder", true, 0644, true, "Permission denied", true},
    {"fileTheUserMayWriteInAFolderTheyMayNot", false, 0666, false, "written", true},
    {"fileOfTheUserKeepsItsMode", false, 0604, true, "written", false},
};

void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class OutputPermission : public testing::TestWithParam<PermissionCase> {};

TEST_P(OutputPermission, RefusesWhatTheUserCouldNotOpenForWriting) {
  const PermissionCase& c = GetParam();
  if (c.rootsFile && !runningAsRoot()) GTEST_SKIP() << "only root can give a file to root";
  TempDir dir;
  const uid_t user = runningAsRoot() ? nobodyId : getuid();
  const gid_t group = runningAsRoot() ? nobodyId : getgid();
  // Opened up so that the child, once it is another user, can pass through to the folder inside.
  chmod(dir.path().c_str(), 0755);
  const std::string folder = dir.file("folder"), file = dir.file("folder/page.ps");
  mkdir(folder.c_str(), 0755);
  writeFile(file, "earlier");
  chmod(file.c_str(), c.fileMode);
  // As root, a folder left to root with mode 0755 is already closed to the child, and chown opens
  // it where the row asks. Without root the user owns everything here, so only taking the write
  // bits away closes the folder.
  if (runningAsRoot()) {
    if (!c.rootsFile) {
      ASSERT_EQ(chown(file.c_str(), user, group), 0);
    }
    if (c.folderWritable) {
      ASSERT_EQ(chown(folder.c_str(), user, group), 0);
    }
  } else if (!c.folderWritable) {
    chmod(folder.c_str(), 0555);
  }
  const ino_t inode = inodeOf(file);

  // The identity is changed in a child because root cannot get its rights back after setuid, and
  // the later tests and the clean-up need them.
  ChildProcess child([&] {
    // The order matters: the groups and the group id have to go while the process is still root,
    // as after setuid it may no longer change them. The exit code 9 then reaches the parent's
    // check that the child became the user.
    if (runningAsRoot() && (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0))
      _exit(9);
    PlainOutput output;
    if (output.openOutputFile(file.c_str())) {
      output.write("new");
      output.closeOutputFile();
    }
    ChildProcess::tell(output.hadError() ? output.getErrorMessage() : "written");
  });
  ChildProcess::End end = child.wait();
  // Restored before the first ASSERT, which may leave the test: the TempDir must be able to empty
  // this folder in any case.
  chmod(folder.c_str(), 0755);
  ASSERT_TRUE(end.exited && end.code == 0) << "the child could not become the user";

  if (std::string(c.told) == "written") {
    EXPECT_EQ(end.told, "written");
    EXPECT_EQ(readFile(file), "new");
  } else {
    EXPECT_EQ(end.told, "cannot open for writing '" + file + "': " + c.told);
    EXPECT_EQ(readFile(file), "earlier");
  }
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // The mask 07777 takes in the set-id and sticky bits as well, so gaining one of those fails the
  // test too.
  EXPECT_EQ(info.st_mode & 07777, c.fileMode);
  if (c.rootsFile) {
    EXPECT_EQ(info.st_uid, 0u);
  }
  // Compares two truths, so it fails both when a file that should stay was replaced and when one
  // that should be replaced was overwritten in place.
  EXPECT_EQ(info.st_ino == inode, c.sameFile);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"page.ps"});
}

INSTANTIATE_TEST_SUITE_P(Table, OutputPermission, testing::ValuesIn(permissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoVectorOutput, ReplacingAnotherUsersFileKeepsItsOwner) {
  if (!runningAsRoot()) GTEST_SKIP() << "only root can make a file of another user";
  TempDir dir;
  const std::string file = dir.file("theirs.ps");
  writeFile(file, "earlier");
  // A temporary file made by root belongs to root, so after the rename the owner would have
  // changed unless the output hands the new file over.
  ASSERT_EQ(chown(file.c_str(), nobodyId, nobodyId), 0);
  chmod(file.c_str(), 0640);
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(file.c_str()));
  output.write("new");
  output.closeOutputFile();
  EXPECT_FALSE(output.hadError()) << output.getErrorMessage();
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(readFile(file), "new");
  EXPECT_EQ(info.st_uid, nobodyId);
  EXPECT_EQ(info.st_gid, nobodyId);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// --- names as long as a folder takes ------------------------------------------------

TEST(SoVectorOutput, TheLongestNamesAreMadeAndReplaced) {
  // Each é takes 2 bytes, so the loop stops at 126 of them, 252 bytes; "abc" brings the name to
  // 255, the usual limit for one name on Linux. The others have 251 and 255 bytes. Putting a dot
  // before and after a 255-byte name already makes 257, so the temporary name cannot simply be
  // built around the full one.
  std::string accented;
  while (accented.size() < 252) accented += "\xc3\xa9";  // é
  const std::string names[] = {std::string(248, 'a') + ".ps", std::string(255, 'b'),
                               accented + "abc"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    TempDir dir;
    const std::string path = dir.file(name);
    // The first round makes the file, the second replaces it, so both ways are tried with each
    // name.
    for (const char* drawing : {"first", "second"}) {
      PlainOutput output;
      ASSERT_EQ(output.openOutputFile(path.c_str()), 1) << output.getErrorMessage();
      output.write(drawing);
      output.closeOutputFile();
      EXPECT_FALSE(output.hadError()) << output.getErrorMessage();
      EXPECT_EQ(readFile(path), drawing);
      EXPECT_EQ(dir.list(), std::vector<std::string>{name});
    }
  }
}

// --- signals that end the process --------------------------------------------------------

bool unnamedTemporariesIn(const TempDir& dir) {
  // Asks the file system by trying: O_TMPFILE makes a file that has no name in the folder and is
  // gone once closed. Where that is not supported the open fails, and the answer is false.
  int fd = open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

class OutputSignal : public testing::TestWithParam<int> {};

TEST_P(OutputSignal, InTheMiddleOfAWriteLeavesTheEarlierFileAlone) {
  // This local name hides the C function signal, which is why the child calls std::signal.
  const int signal = GetParam();
  TempDir dir;
  const std::string target = dir.file("page.out");
  writeFile(target, "the earlier good file");
  // SIGKILL cannot be caught, so the output gets no chance to delete anything. Only a temporary
  // file without a name disappears by itself with the process; a named one would stay behind.
  if (signal == SIGKILL && !unnamedTemporariesIn(dir))
    GTEST_SKIP() << "this file system has no unnamed temporary files";
  ChildProcess child([&] {
    // A child inherits ignored signals, as SIGHUP is under nohup, and would then outlive the one
    // sent. Set before the open, so that whatever the output does about signals starts from the
    // default.
    std::signal(signal, SIG_DFL);
    PlainOutput output;
    if (!output.openOutputFile(target.c_str())) _exit(2);
    output.write(std::string(1 << 20, 'x'));  // well past the stream's buffer
    // Told only after the large write, and the parent sends the signal only after reading it. The
    // signal therefore always finds a drawing partly written and not yet closed.
    ChildProcess::tell("writing\n");
    ChildProcess::waitForParent();
  });
  ASSERT_EQ(child.nextLine(), "writing");
  child.sendSignal(signal);
  ChildProcess::End end = child.wait();
  // An output that cleans up on a signal must still let the process die by it. Ending with an
  // ordinary exit would leave end.exited true and hide the signal from whoever started the
  // program.
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.signal, signal) << "the process ends by the signal, as it would without an output";
  EXPECT_EQ(readFile(target), "the earlier good file");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"page.out"});
}

INSTANTIATE_TEST_SUITE_P(Signals, OutputSignal, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace

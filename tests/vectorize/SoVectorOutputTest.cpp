// Tests of SoVectorOutput: opening, replacing through a temporary file, and failures that leave nothing behind.
#include "VectorizeTestSupport.h"

#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "scene/SoSeparator.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vectorizetest;

namespace {

// An output of no particular format, driven the way the writers drive it.
class PlainOutput : public SoVectorOutput {};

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
  mkdir(dir.file("sub").c_str(), 0755);
  std::string path = c.absolute ? c.relativePath : dir.file(c.relativePath);
  PlainOutput output;
  EXPECT_EQ(output.openOutputFile(path.c_str()), 0);
  EXPECT_FALSE(output.isOpen());
  EXPECT_TRUE(output.hadError());
  std::string message = output.getErrorMessage();
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  EXPECT_STREQ(output.getFileName(), path.c_str());
  output.write("data");  // does nothing
  output.closeOutputFile();
  EXPECT_EQ(dir.list(), std::vector<std::string>{"sub"});
}

INSTANTIATE_TEST_SUITE_P(Table, OutputOpenFailure, testing::ValuesIn(openFailures),
                         [](const auto& info) { return std::string(info.param.name); });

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
  // While open, only the hidden temporary file beside the target exists.
  std::vector<std::string> names = dir.list();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind(".out.txt.", 0), 0u) << names[0];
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
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(readFile(real), "new");
}

TEST(SoVectorOutput, RestartDropsWhatWasWritten) {
  TempDir dir;
  PlainOutput output;
  ASSERT_TRUE(output.openOutputFile(dir.file("r.txt").c_str()));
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
  EXPECT_EQ(output.openOutputFile(dir.file("missing/x.txt").c_str()), 0);
  EXPECT_NE(std::string(output.getErrorMessage()).find("missing/x.txt"), std::string::npos);
  ASSERT_TRUE(output.openOutputFile(dir.file("ok.txt").c_str()));  // a new open clears it
  EXPECT_FALSE(output.hadError());
  EXPECT_STREQ(output.getErrorMessage(), "");
  output.closeOutputFile();
}

// Runs body in a child process whose files may not grow beyond limit bytes:
// the kernel then fails the writes with EFBIG, as a full disk fails them with
// ENOSPC. The child reports its error message through a pipe.
std::string runWithFileSizeLimit(rlim_t limit, void (*body)(const std::string&),
                                 const std::string& target) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit rl;
    getrlimit(RLIMIT_FSIZE, &rl);
    rl.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &rl);
    dup2(fds[1], 3);
    body(target);
    _exit(0);
  }
  close(fds[1]);
  std::string message;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) message.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return message;
}

void reportToParent(const SoVectorOutput& output) {
  std::string message = output.hadError() ? output.getErrorMessage() : "no error";
  if (::write(3, message.data(), message.size()) < 0) _exit(3);
}

void writeLargeBlock(const std::string& target) {
  PlainOutput output;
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

struct FullDiskCase {
  const char* name;
  void (*body)(const std::string&);
};

class OutputFullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(OutputFullDisk, FailedWriteLeavesTheEarlierFileAndNoTemporary) {
  TempDir dir;
  std::string target = dir.file("page.out");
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
  EXPECT_EQ(content.find("%!PS", 1), std::string::npos) << "two documents in one file";
}

}  // namespace

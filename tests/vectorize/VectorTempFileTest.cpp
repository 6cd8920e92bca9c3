// Tests of VectorTempFile's named form: a name that fits the folder, and its removal on the signals that end a process.
#include "ChildProcess.h"
#include "VectorizeTestSupport.h"

#include "vectorize/VectorTempFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <unistd.h>

using namespace vectorizetest;

namespace {

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST(VectorTempFile, ANamedTemporaryOfTheLongestTargetNameFitsAndTakesItsPlace) {
  TempDir dir;
  // 255 bytes is the usual limit for one file name, so the target's name leaves no room for
  // anything added to it: a temporary named after it has to shorten it.
  const std::string target = dir.file(std::string(255, 'n'));
  writeFile(target, "earlier");
  VectorTempFile temp;
  int fd = temp.create(target, 0644, VectorTempFile::NAMED);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  ASSERT_TRUE(temp.isNamed());
  const std::string name = baseName(temp.getPath());
  EXPECT_LE(name.size(), 255u);
  // rfind with position 0 matches only at the start, so this asks for a dot followed by the
  // beginning of the target's name.
  EXPECT_EQ(name.rfind(".nnnn", 0), 0u) << name;
  ASSERT_EQ(::write(fd, "new", 3), 3);
  EXPECT_EQ(temp.putInPlace(), 0);
  close(fd);
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(dir.list(), std::vector<std::string>{baseName(target)});
}

// The child makes a named temporary, tells its path and waits for the signal.
void makeTemporaryAndWait(const std::string& target) {
  VectorTempFile temp;
  int fd = temp.create(target, 0644, VectorTempFile::NAMED);
  // _exit ends the child at once, without running destructors or the test program's exit handlers;
  // 17 is the full length of the text, so a short write fails too.
  if (fd < 0 || ::write(fd, "part of a drawing", 17) != 17) _exit(2);
  // Told only after the file exists and is written, so the parent can look for it without a race.
  ChildProcess::tell(temp.getPath() + "\n");
  ChildProcess::waitForParent();
}

class NamedTemporarySignal : public testing::TestWithParam<int> {};

TEST_P(NamedTemporarySignal, RemovesItAndEndsTheProcessByTheSignal) {
  const int signal = GetParam();
  TempDir dir;
  const std::string target = dir.file("page.out");
  writeFile(target, "earlier");
  ChildProcess child([&] {
    // An ignored signal stays ignored across fork and exec (SIGHUP under nohup, for instance), so
    // the default is restored before the temporary is created.
    std::signal(signal, SIG_DFL);
    makeTemporaryAndWait(target);
  });
  const std::string path = child.nextLine();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(fileExists(path)) << "the temporary is there while the child waits";
  child.sendSignal(signal);
  ChildProcess::End end = child.wait();
  // Removing the file must not turn the signal into an ordinary exit: the parent still has to see
  // death by that signal.
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.signal, signal);
  EXPECT_FALSE(fileExists(path));
  EXPECT_EQ(dir.list(), std::vector<std::string>{"page.out"});
  EXPECT_EQ(readFile(target), "earlier");
}

// sigabbrev_np gives "INT" for SIGINT, which suits the letters and digits a test name may have.
INSTANTIATE_TEST_SUITE_P(Signals, NamedTemporarySignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A program that handles a signal itself keeps its handler: it decides.
TEST(VectorTempFile, AHandlerOfTheProgramsOwnIsLeftInPlace) {
  TempDir dir;
  const std::string target = dir.file("page.out");
  ChildProcess child([&] {
    // Installed before the temporary is created, so create() meets a handler that is not the
    // default.
    std::signal(SIGHUP, [](int) { ChildProcess::tell("own handler\n"); });
    makeTemporaryAndWait(target);
  });
  const std::string path = child.nextLine();
  ASSERT_FALSE(path.empty());
  child.sendSignal(SIGHUP);
  EXPECT_EQ(child.nextLine(), "own handler");
  ChildProcess::End end = child.wait();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 0);
  EXPECT_FALSE(fileExists(path)) << "removed when the program went on and discarded it";
}

}  // namespace

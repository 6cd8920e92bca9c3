// Helpers of the vectorize tests: files, directories, programs and the test page.
#include "VectorizeTestSupport.h"

#include "scene/SoSeparator.h"
#include "vectorize/SoVectorOutput.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vectorizetest {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vectorize-test.XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir = pattern;
}

TempDir::~TempDir() {
  std::vector<std::string> args = {"/bin/rm", "-rf", dir};
  runCommand(args);
}

std::vector<std::string> TempDir::list() const {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

long fileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

CommandResult runCommand(const std::vector<std::string>& argv) {
  CommandResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

SbColor Pixmap::at(int x, int y) const {
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return SbColor(static_cast<unsigned char>(data[i]) / 255.0f,
                 static_cast<unsigned char>(data[i + 1]) / 255.0f,
                 static_cast<unsigned char>(data[i + 2]) / 255.0f);
}

Pixmap readPpm(const std::string& content) {
  Pixmap pixmap;
  std::size_t at = 0;
  auto token = [&] {
    for (;;) {
      while (at < content.size() && std::isspace(static_cast<unsigned char>(content[at]))) ++at;
      if (at >= content.size() || content[at] != '#') break;
      while (at < content.size() && content[at] != '\n') ++at;  // a comment
    }
    std::size_t start = at;
    while (at < content.size() && !std::isspace(static_cast<unsigned char>(content[at]))) ++at;
    return content.substr(start, at - start);
  };
  if (token() != "P6") return pixmap;
  pixmap.width = std::stoi(token());
  pixmap.height = std::stoi(token());
  token();
  pixmap.data = content.substr(at + 1);
  if (pixmap.data.size() < static_cast<std::size_t>(pixmap.width) * pixmap.height * 3)
    pixmap.width = pixmap.height = 0;
  return pixmap;
}

void setUpTestPage(SoVectorizeAction& action) {
  action.setDrawingDimensions(SbVec2f(100, 150));
  action.setStartPosition(SbVec2f(20, 30));
  action.setBackgroundColor(1, SbColor(1, 0.5f, 0));
  action.setBorder(2, SbColor(0, 0, 1));
  action.setNominalWidth(0.5f);
}

std::string writePage(SoVectorizeAction& action, const std::string& path) {
  SoVectorOutput* output = action.getVectorOutput();
  if (!output->openOutputFile(path.c_str())) return output->getErrorMessage();
  auto root = new SoSeparator;
  root->ref();
  action.apply(root);
  root->unref();
  output->closeOutputFile();
  return output->getErrorMessage();
}

}  // namespace vectorizetest

// readAcceptedFile: Ghostscript, hp2xx and the CGM decoder on an accepted file.
#include "fuzz/AcceptedFileReader.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "support/ProgramRun.h"
#include "vectorize/CgmTestDecoder.h"
#include "vectorize/HpglTestReader.h"

namespace {

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

const std::string& readerOf(FuzzFormat format) {
  static const std::string gs = findProgram("gs"), hp2xx = findProgram("hp2xx"), none;
  switch (format) {
    case FuzzFormat::PS: return gs;
    case FuzzFormat::HPGL: return hp2xx;
    case FuzzFormat::CGM: return none;
  }
  return none;
}

struct ReaderRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string output;
};

// A reader that has not finished after this long is taken for hung.
constexpr unsigned readerSeconds = 120;

// Runs program in work with its output in a file there. The reader dies with
// the run that started it (a run ended for running too long leaves no reader
// behind), and ends after readerSeconds.
ReaderRun runReader(const std::string& program, const std::vector<std::string>& args,
                    const std::filesystem::path& work) {
  const std::filesystem::path outputFile = work / "reader-output";
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    alarm(readerSeconds);
    std::vector<std::string> copies{program};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0 || chdir(work.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ReaderRun run;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = readWholeFile(outputFile);
  return run;
}

std::string said(const ReaderRun& run) {
  if (run.status == 128 + SIGALRM)
    return "still reading after " + std::to_string(readerSeconds) + " s";
  return "status " + std::to_string(run.status) + ": " + run.output;
}

std::string readPostScript(const std::filesystem::path& file, const std::filesystem::path& work) {
  ReaderRun run = runReader(
      readerOf(FuzzFormat::PS),
      {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file.string()}, work);
  if (run.status != 0 || run.output.find("Error") != std::string::npos)
    return "Ghostscript refused it, " + said(run);
  return "";
}

// The largest number in a plot's text: its coordinates, in plotter units.
long largestNumber(const std::string& text) {
  long largest = 0, number = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      number = number < 100000000 ? number * 10 + (c - '0') : number;
      largest = std::max(largest, number);
    } else {
      number = 0;
    }
  }
  return largest;
}

// hp2xx fills a face with strokes a pen's width apart, so its time grows
// with the area of the plot: a plot reaching beyond 5 m (200,000 plotter
// units of 0.025 mm) would keep it busy for minutes, and is left unread.
// Coordinates in PE are encoded, so the plot is followed to find how far
// the pen goes; the numbers in the text cover the plain commands.
constexpr long largestPlotToRead = 200000;

bool smallEnoughToRead(const std::string& text) {
  return largestNumber(text) <= largestPlotToRead &&
         hpgltest::read(text).reach <= largestPlotToRead;
}

// The plot drawn as a picture of its vectors.
std::string readHPGL(const std::filesystem::path& file, const std::filesystem::path& work,
                     bool& read) {
  read = smallEnoughToRead(readWholeFile(file));
  if (!read) return "";
  const std::filesystem::path picture = work / "plot.svg";
  ReaderRun run = runReader(readerOf(FuzzFormat::HPGL),
                            {"-m", "svg", "-f", picture.string(), file.string()}, work);
  if (run.status != 0 || run.output.find("HPGL command(s) ignored: 0\n") == std::string::npos)
    return "hp2xx did not take every command, " + said(run);
  return "";
}

std::string readCGM(const std::filesystem::path& file) {
  const std::string bytes = readWholeFile(file);
  std::string error;
  if (bytes.rfind("BEGMF", 0) == 0)
    vectorizetest::decodeTextCgm(bytes, error);
  else
    vectorizetest::decodeBinaryCgm(bytes, error);
  return error.empty() ? "" : "the CGM decoder found " + error;
}

}  // namespace

bool hasReader(FuzzFormat format) {
  return format == FuzzFormat::CGM || !readerOf(format).empty();
}

std::string readAcceptedFile(FuzzFormat format, const std::filesystem::path& file,
                             const std::filesystem::path& work, bool& read) {
  read = hasReader(format);
  if (!read) return "";
  switch (format) {
    case FuzzFormat::PS: return readPostScript(file, work);
    case FuzzFormat::HPGL: return readHPGL(file, work, read);
    case FuzzFormat::CGM: return readCGM(file);
  }
  return "";
}

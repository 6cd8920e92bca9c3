// Helpers of the vectorize tests: files, directories, programs and the test page.
#include "VectorizeTestSupport.h"

#include "scene/SoSeparator.h"
#include "vectorize/SoVectorOutput.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace vectorizetest {

// An empty TMPDIR counts as unset; otherwise the directory would be made in the root of the file
// system.
TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vectorize-test.XXXXXX";
  // mkdtemp replaces the six X in the string's own buffer, so pattern is the real path only after
  // the call. When it throws, the destructor does not run and nothing is removed.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir = pattern;
}

// The path goes to rm as one argument without a shell, so spaces in TMPDIR do no harm. The result
// is ignored: a failed removal does not fail a test.
TempDir::~TempDir() {
  std::vector<std::string> args = {"/bin/rm", "-rf", dir};
  runCommand(args);
}

// The order is whatever readdir gives, so callers should not depend on it. A directory that cannot
// be opened gives an empty list.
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

// A file that cannot be opened gives "", just like an empty one; fileExists or fileSize tells them
// apart.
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

// A missing file gives -1, so it differs from an empty one, which gives 0.
long fileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry would mean the current directory; it is skipped so that the result does
    // not depend on where the tests run.
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// The exit code is the program's own, 127 when it could not be started, and -1 when there was no
// pipe or a signal ended it.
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
    // With /dev/null as its input, a program that reads stdin meets the end at once instead of
    // waiting for the terminal.
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit leaves out the exit handlers and the stdio buffers
    // copied from the test process, which would otherwise be flushed twice.
    _exit(127);
  }
  // While the parent holds the write end open, read never reports the end of the output and the
  // loop below would hang.
  close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after the output is drained; a child that fills the pipe would block, and
  // waiting for it first would never end.
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

SbColor Pixmap::at(int x, int y) const {
  // Three bytes a pixel, row after row: with width 4, the pixel 1, 2 starts at (2 * 4 + 1) * 3 =
  // 27. x and y must lie inside the picture. The casts below keep bytes over 127 from turning
  // negative where char is signed.
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return SbColor(static_cast<unsigned char>(data[i]) / 255.0f,
                 static_cast<unsigned char>(data[i + 1]) / 255.0f,
                 static_cast<unsigned char>(data[i + 2]) / 255.0f);
}

Pixmap readPpm(const std::string& content) {
  Pixmap pixmap;
  std::size_t at = 0;
  // Returns the next word of the header, passing over white space and any number of # comments; ""
  // at the end of the content.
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
  // The maximum sample value is read only to get past it; at() takes 255 as full intensity.
  token();
  // Exactly one white space byte ends the header. Skipping more would eat samples that happen to
  // have the value of a space or newline.
  pixmap.data = content.substr(at + 1);
  if (pixmap.data.size() < static_cast<std::size_t>(pixmap.width) * pixmap.height * 3)
    pixmap.width = pixmap.height = 0;
  return pixmap;
}

std::string inflate(const std::string& stream, bool gzip, bool* ok) {
  z_stream z{};
  if (ok) *ok = false;
  // 15 is zlib's largest window, which takes streams made with smaller ones too; adding 16 makes
  // it expect a gzip header instead of a zlib one.
  if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return "";
  std::string out;
  char chunk[1 << 16];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    // The :: names zlib's function, not this one. A cut-off stream makes it return Z_BUF_ERROR
    // once no progress is possible, which ends the loop and counts as failure.
    status = ::inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return "";
  if (ok) *ok = true;
  return out;
}

Pixmap readPng(const std::string& content) {
  Pixmap pixmap;
  if (content.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return pixmap;
  // PNG stores numbers with the highest byte first: 00 00 01 00 is 256.
  auto word = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(content[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(content[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(content[at + 2])) << 8 |
           static_cast<unsigned char>(content[at + 3]);
  };
  int width = 0, height = 0, channels = 0;
  std::string data;
  // A chunk is a length, a type, the data and a checksum, 12 bytes besides the data. The 13 bytes
  // of IHDR make 25, so the next chunk starts at 8 + 25 = 33. The checksum is passed over
  // unchecked.
  for (std::size_t at = 8; at + 12 <= content.size();) {
    std::uint32_t length = word(at);
    std::string type = content.substr(at + 4, 4);
    if (at + 12 + length > content.size()) return pixmap;
    if (type == "IHDR") {
      width = static_cast<int>(word(at + 8));
      height = static_cast<int>(word(at + 12));
      int depth = content[at + 16], colour = content[at + 17], interlace = content[at + 20];
      channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
      if (depth != 8 || channels == 0 || interlace != 0) return pixmap;
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
      data += content.substr(at + 8, length);
    }
    at += 12 + length;
  }
  bool ok = false;
  std::string raw = inflate(data, false, &ok);
  // A row's bytes without the filter byte that precedes it in raw: 10 RGB pixels give a stride of
  // 30 and take 31 bytes there.
  const std::size_t stride = static_cast<std::size_t>(width) * channels;
  if (!ok || width <= 0 || raw.size() < (stride + 1) * height) return pixmap;
  // Undo the filters row by row (PNG's None, Sub, Up, Average, Paeth).
  std::vector<unsigned char> rows(stride * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(raw.data()) + y * (stride + 1);
    unsigned char* row = &rows[y * stride];
    const unsigned char* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // a is the same channel one pixel to the left, b the one above, c the one above left;
      // outside the picture they are 0. They come from rows already restored, so rows and bytes
      // have to be handled in this order.
      int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      int b = up ? up[i] : 0;
      int c = up && i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
      int predicted = 0;
      switch (in[0]) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: {
          int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          // Paeth takes the neighbour nearest to p, preferring a, then b, on a tie. With a = 10, b
          // = 20, c = 15, p is 15 and the distances are 5, 5, 0, so c is taken.
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: break;
      }
      // The sum wraps at 256 as the format demands: 200 + 100 gives 44.
      row[i] = static_cast<unsigned char>(in[1 + i] + predicted);
    }
  }
  pixmap.width = width;
  pixmap.height = height;
  for (std::size_t p = 0; p < static_cast<std::size_t>(width) * height; ++p) {
    const unsigned char* px = &rows[p * channels];
    float alpha = channels == 4 ? px[3] / 255.0f : 1;
    for (int k = 0; k < 3; ++k) {
      float v = channels == 1 ? px[0] : px[k];
      // Blends over white: black with alpha 128 becomes 255 - 128 = 127. Grey repeats its one
      // channel three times, so the result is RGB in each case.
      pixmap.data += static_cast<char>(std::lround(v * alpha + 255 * (1 - alpha)));
    }
  }
  return pixmap;
}

CommandResult chromiumScreenshot(const std::string& chromium, const std::string& file,
                                 int width, int height, const std::string& png,
                                 const std::string& dir) {
  std::vector<std::string> argv = {chromium, "--headless", "--disable-gpu", "--hide-scrollbars",
                                   "--user-data-dir=" + dir + "/chromium-profile",
                                   "--screenshot=" + png,
                                   "--window-size=" + std::to_string(width) + "," +
                                       std::to_string(height),
                                   "file://" + file};
  // Its sandbox does not run as root; only then is it left out.
  if (geteuid() == 0) argv.insert(argv.begin() + 1, "--no-sandbox");
  return runCommand(argv);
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
  // The reference keeps the scene alive through apply, and the unref below deletes it.
  root->ref();
  action.apply(root);
  root->unref();
  output->closeOutputFile();
  // Read after closing, so an error that shows only when the file is finished is returned too.
  return output->getErrorMessage();
}

}  // namespace vectorizetest
